#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpResponse.h"

namespace ink {

// Reads a file:// address for the HTTP service's worker. Only a regular file is read: opening a FIFO waits for
// a writer that may never come, and a device may never stop giving bytes, and either would hold the worker and
// every request behind it (and the game's exit, which joins the worker). So the file is opened without
// blocking, looked at, and refused unless it is a regular file.
class FileAddressReader {
 public:
  // The whole file as an answer with status 200, at most `maxBodyBytes` of it; otherwise a failure. Gives up
  // between chunks once `stop` is set.
  static HttpResponse Read(std::string_view url, size_t maxBodyBytes, const std::atomic<bool>& stop);

  // The path a file address names, percent-escapes decoded: "file:///a%20b" and "file://localhost/a%20b" name
  // "/a b". Empty for another host, a relative path or an escape that is not two hex digits or decodes to NUL.
  static std::optional<std::string> PathOf(std::string_view url);
};

}  // namespace ink
