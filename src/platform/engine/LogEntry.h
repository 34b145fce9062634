#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/LogLevel.h"

namespace ink {

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  int64_t frame = 0;  // engine frame count when the line was written
};

}  // namespace ink
