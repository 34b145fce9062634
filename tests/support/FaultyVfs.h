#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace ink::test {

// A shim over SQLite's default file layer that makes the disk refuse on demand. While one lives it is the
// default VFS, so every connection opened without a VFS name (the store's among them) goes through it; the
// previous default comes back when it is destroyed, so every connection opened through it must be closed
// first. Main thread only, one at a time.
//
// It counts the calls that can fail (below) and fails the Nth counted one with the given SQLite error code,
// either once or for good (that call and every counted call after it) until Heal().
class FaultyVfs {
 public:
  enum class Call { Open, Delete, Access, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, ShmMap, ShmLock };
  static constexpr size_t kCallKinds = 13;
  enum class Persistence { Once, ForGood };

  static constexpr const char* kName = "inkshield-faulty";

  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Counting starts again from zero; only calls of the kinds in `counted` are counted (and so can fail).
  void CountOnly(std::initializer_list<Call> counted);
  void CountAll();
  // Conditions that hold until switched off, apart from the counted faults. Read-only: a store's file opens
  // read-only, as the system opens a file the player may not write. Disk full: every write and truncate, and every
  // shared-memory map that would grow its file, fails with SQLITE_FULL; reads still work.
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void SetDiskFull(bool diskFull) { diskFull_ = diskFull; }
  bool ReadOnly() const { return readOnly_; }
  bool DiskFull() const { return diskFull_; }

  // Arms a fault at the counted call number `n` (1-based, from the last reset of the count).
  void FailAt(uint64_t n, int errorCode, Persistence persistence);
  // No more faults; the count goes on.
  void Heal();
  // Called at each wait SQLite makes between two tries of a lock (the busy handler's waits pass at once), so that
  // a test can let go of a lock while a connection is waiting for it; empty for none.
  void OnSleep(std::function<void()> hook) { onSleep_ = std::move(hook); }
  void Slept() const {
    if (onSleep_) onSleep_();
  }

  uint64_t Calls() const { return calls_; }
  uint64_t Faults() const { return faults_; }
  // Names the call that failed first since the last FailAt, e.g. "Write"; empty when none did.
  const std::string& FirstFailedCall() const { return firstFailed_; }

  static const char* Name(Call call);

  // The error code for `call`, or SQLITE_OK; counts the call. Called by the shim's functions.
  int Check(Call call);
  sqlite3_vfs* Real() const { return real_; }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  std::array<bool, kCallKinds> counted_{};
  uint64_t calls_ = 0;
  uint64_t faults_ = 0;
  uint64_t failAt_ = 0;  // 0: not armed
  int errorCode_ = SQLITE_IOERR;
  Persistence persistence_ = Persistence::Once;
  bool failing_ = false;  // a for-good fault has started
  bool readOnly_ = false;
  bool diskFull_ = false;
  std::string firstFailed_;
  std::function<void()> onSleep_;
};

}  // namespace ink::test
