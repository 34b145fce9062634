#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/LogSink.h"

namespace ink {

// Attaches itself for its lifetime and keeps every line, so a test can read what the game logged.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view message) const;
  bool Contains(LogLevel level, std::string_view message) const;
  bool ContainsSubstring(std::string_view fragment) const;
  size_t Count(std::string_view message) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

}  // namespace ink
