/*
 * Records a copy of each log entry delivered between its construction and destruction. The queries
 * scan those copies from the oldest on, so they answer only for lines logged in that span.
 */
#include "platform/engine/LogCapture.h"

#include "platform/engine/Log.h"

namespace ink {

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) { entries_.push_back(entry); }

bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message == message) return true;
  return false;
}

// An empty fragment matches the first entry there is, but the answer is still false when nothing
// was recorded.
bool LogCapture::ContainsSubstring(std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.message.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(std::string_view message) const {
  size_t n = 0;
  for (const auto& e : entries_)
    if (e.message == message) ++n;
  return n;
}

}  // namespace ink
