#include "platform/store/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/TextParse.h"

namespace ink {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The holder writes its process id into the file, so that whoever is refused can be told which game to close.
// 0 when the file holds none (yet).
long HolderPid(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof(text) - 1, 0);
  if (n <= 0) return 0;
  const std::optional<int> pid = TextParse::WholeNumber(std::string_view(text, static_cast<size_t>(n)));
  return pid && *pid > 0 ? *pid : 0;
}

void WritePid(int fd) {
  // Only a courtesy for the message of a refused start: a descriptor opened read-only just fails here.
  const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

DataDirectoryLock::~DataDirectoryLock() { Release(); }

DataDirectoryLock::Outcome DataDirectoryLock::Acquire(const fs::path& dataDir, std::string& problem) {
  Release();
  problem.clear();
  std::error_code ec;
  fs::create_directories(dataDir, ec);  // a directory that cannot be made shows in the open below
  const fs::path path = dataDir / kFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A folder the player made read-only still holds the lock file of earlier runs, and flock needs no write
    // access: such a save is still guarded against a second game.
    const int openError = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      problem = std::string(kFileName) + " cannot be opened: " + std::strerror(openError);
      return Outcome::Unavailable;
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int lockError = errno;
    if (lockError == EWOULDBLOCK) {
      const long pid = HolderPid(fd);
      problem = "the data directory " + Quoted(dataDir) + " is in use by another game" +
                (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                "; close that one first";
      ::close(fd);
      return Outcome::InUse;
    }
    problem = std::string(kFileName) + " cannot be locked: " + std::strerror(lockError);
    ::close(fd);
    return Outcome::Unavailable;
  }
  fd_ = fd;
  WritePid(fd_);
  return Outcome::Held;
}

void DataDirectoryLock::Release() {
  if (fd_ < 0) return;
  // Closing the last descriptor of the open file releases the flock.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace ink
