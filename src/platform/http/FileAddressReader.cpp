/*
 * Turns a file address into a path and the file's contents into an HttpResponse, so callers can
 * treat it like a web answer. Read gets the path from PathOf, checks the opened file and gathers
 * the body in chunks. Only reaching the end of the file gives a success; on other exits the part
 * already read is dropped.
 */
#include "platform/http/FileAddressReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/http/AddressScheme.h"

namespace ink {

namespace {

constexpr std::string_view kScheme = "file://";
// Also bounds how much is read between two looks at the stop flag.
constexpr size_t kChunkBytes = 16 * 1024;

// Returns -1 for anything but a hex digit, which PathOf tests for.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

HttpResponse Failed(HttpResponse::Failure failure, std::string message) {
  HttpResponse response;
  response.failure = failure;
  response.message = std::move(message);
  return response;
}

// Closes the descriptor however the read ends.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> FileAddressReader::PathOf(std::string_view url) {
  if (!AddressScheme::IsOneOf(url, {kScheme})) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  // A query or fragment is not part of the file's name.
  if (const size_t end = rest.find_first_of("?#"); end != std::string_view::npos) rest = rest.substr(0, end);
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost" && host != "127.0.0.1") return std::nullopt;
  const std::string_view encoded = rest.substr(slash);
  std::string path;
  path.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      path += encoded[i];
      continue;
    }
    // Both digits must exist: in "/a%2" the percent sign is at 2 and the size is 4, so 2 + 2 >= 4
    // refuses it.
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int high = HexValue(encoded[i + 1]), low = HexValue(encoded[i + 2]);
    // A NUL would end the C string given to open early, naming a different file.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, an 'A'. Queries were cut off before decoding, so "%3F" puts a
    // real question mark in the name.
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

HttpResponse FileAddressReader::Read(std::string_view url, size_t maxBodyBytes, const std::atomic<bool>& stop) {
  const std::optional<std::string> path = PathOf(url);
  if (!path) return Failed(HttpResponse::Failure::InvalidAddress, "not a well-formed file address: '" + std::string(url) + "'");

  // Without O_NONBLOCK, opening a FIFO waits until something opens it for writing.
  OpenFile file(::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Fd() < 0)
    return Failed(HttpResponse::Failure::Transfer, "cannot open '" + *path + "': " + std::strerror(errno));
  // Asking the descriptor rather than the path ensures that the file checked is the file read,
  // even if the path is replaced meanwhile.
  struct stat info {};
  if (::fstat(file.Fd(), &info) != 0)
    return Failed(HttpResponse::Failure::Transfer, "cannot look at '" + *path + "': " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Failed(HttpResponse::Failure::Transfer, "'" + *path + "' is not a regular file");

  std::string body;
  char chunk[kChunkBytes];
  for (;;) {
    if (stop.load()) return Failed(HttpResponse::Failure::Unavailable, "the HTTP service stopped");
    const ssize_t got = ::read(file.Fd(), chunk, sizeof chunk);
    // A signal interrupted the read before any data came; the retry passes the stop check again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failed(HttpResponse::Failure::Transfer, "cannot read '" + *path + "': " + std::strerror(errno));
    if (got == 0) break;
    // Checked before appending, so the body never exceeds the limit, though it may equal it. With
    // a limit of 20000, a 30000-byte file passes with its first 16384 bytes and is refused at the
    // next chunk.
    if (body.size() + static_cast<size_t>(got) > maxBodyBytes)
      return Failed(HttpResponse::Failure::BodyTooLarge, "the body is larger than " + std::to_string(maxBodyBytes) + " bytes");
    body.append(chunk, static_cast<size_t>(got));
  }
  HttpResponse response;
  response.status = 200;  // a file has no status line; one read whole is the same success as a page fetched whole
  response.body = std::move(body);
  return response;
}

}  // namespace ink
