#pragma once

#include <filesystem>
#include <string>

namespace ink {

// One game per data directory: an advisory lock (flock) on <dataDir>/inkshield.lock, held while the object
// lives. Two games writing one save would each overwrite the other's progress with what their memory holds, and
// SQLite cannot prevent that, since every single write of each is valid on its own.
//
// The kernel drops the lock when the process ends in any way, a SIGKILL included, so a crash never leaves the
// directory locked. The descriptor is closed on exec, so nothing the game starts keeps it.
class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "inkshield.lock";

  enum class Outcome {
    Held,         // the lock is ours
    InUse,        // another process holds it
    Unavailable,  // no lock file can be opened (a read-only or full disk); nothing is held
  };

  DataDirectoryLock() = default;
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // Takes the lock without waiting, creating the directory and the lock file when needed; any lock held before
  // is released first. Unless Held, `problem` says in one line why not: for InUse a line for the player, naming
  // the directory; for Unavailable the lock file's name and the system's reason.
  Outcome Acquire(const std::filesystem::path& dataDir, std::string& problem);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace ink
