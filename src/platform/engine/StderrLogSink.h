/*
 * A log sink for standard error that drops entries below its minimum level.
 */
#pragma once

#include "platform/engine/LogSink.h"

namespace ink {

class StderrLogSink : public LogSink {
 public:
  explicit StderrLogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
  void Write(const LogEntry& entry) override;

 private:
  LogLevel minimum_;
};

}  // namespace ink
