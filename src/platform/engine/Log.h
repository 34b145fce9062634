#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/LogSink.h"

namespace ink {

// The engine log: three levels, fanned out to the attached sinks (stderr, the console ring, test captures).
// Messages the game writes are quoted exactly, so the log adds nothing to the text itself.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);

  // The frame number stamped on each entry; the frame loop keeps it current.
  static void SetFrame(int64_t frame);

 private:
  static Log& Instance();
  std::vector<LogSink*> sinks_;
  int64_t frame_ = 0;
};

}  // namespace ink
