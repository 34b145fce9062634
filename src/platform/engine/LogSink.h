#pragma once

#include "platform/engine/LogEntry.h"

namespace ink {

// Receives every log line. Sinks are called on the thread that logs; only the main thread logs.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

}  // namespace ink
