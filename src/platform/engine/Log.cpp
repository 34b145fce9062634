#include "platform/engine/Log.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace ink {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

Log& Log::Instance() {
  static Log log;
  return log;
}

namespace {
// Workers (a picture rasterised ahead of time, the store opening) may log too. Recursive: a sink may detach
// itself while it writes.
std::recursive_mutex& LogMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  Log& log = Instance();
  std::lock_guard lock(LogMutex());
  if (log.sinks_.empty()) return;
  LogEntry entry{level, std::string(message), log.frame_};
  // A sink may detach itself while writing; iterate over a stable count.
  for (size_t i = 0; i < log.sinks_.size(); ++i) log.sinks_[i]->Write(entry);
}

void Log::AddSink(LogSink* sink) {
  std::lock_guard lock(LogMutex());
  auto& sinks = Instance().sinks_;
  if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  std::lock_guard lock(LogMutex());
  auto& sinks = Instance().sinks_;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetFrame(int64_t frame) { Instance().frame_ = frame; }

}  // namespace ink
