/*
 * Logs each store write as two text lines, an intent before it and a done or failed after it, so
 * an intent left alone marks a write whose end was not recorded. Line formats the entry and Append
 * sends it to the descriptor that Open obtained; without one, entries are dropped silently.
 */
#include "app/AutoplayJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

namespace ink {

AutoplayJournal::~AutoplayJournal() {
  if (fd_ >= 0) ::close(fd_);
}

bool AutoplayJournal::Open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    Log::Error("AutoplayJournal: cannot open " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

// Escapes spaces, control and non-ASCII bytes, '%' and '*', so fields split on spaces, entries end
// at the newline and a bare '*' can only mean DeleteAll. "a b*" becomes "a%20b%2A".
std::string AutoplayJournal::Encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < '!' || c > '~' || c == '%' || c == '*') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Setting key "k" to 5 gives "intent k i:5"; a deletion ends in "-", which no string value can
// imitate because of its "s:" prefix.
std::string AutoplayJournal::Line(std::string_view verb, const Write& write) {
  std::string line(verb);
  line += ' ';
  line += write.change == Change::DeleteAll ? std::string("*") : Encode(write.key);
  line += ' ';
  if (write.change != Change::Set || !write.value) {
    line += '-';
  } else if (const int* number = std::get_if<int>(write.value)) {
    line += "i:" + std::to_string(*number);
  } else {
    line += "s:" + Encode(std::get<std::string>(*write.value));
  }
  line += '\n';
  return line;
}

void AutoplayJournal::BeforeWrite(const Write& write) { Append(Line("intent", write)); }

void AutoplayJournal::AfterWrite(const Write& write, bool written) { Append(Line(written ? "done" : "failed", write)); }

void AutoplayJournal::Append(const std::string& line) {
  if (fd_ < 0 || failed_) return;
  size_t sent = 0;
  while (sent < line.size()) {
    // write may take only part of the line, so the loop resumes from the bytes already sent.
    const ssize_t n = ::write(fd_, line.data() + sent, line.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A journal with a hole would make the harness report losses that never happened: stop it whole.
      Log::Error(std::string("AutoplayJournal: write failed, journal stopped: ") + std::strerror(errno));
      failed_ = true;
      return;
    }
    sent += static_cast<size_t>(n);
  }
}

}  // namespace ink
