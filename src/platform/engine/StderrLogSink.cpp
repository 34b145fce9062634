/*
 * Prints log entries at or above the minimum level to standard error.
 */
#include "platform/engine/StderrLogSink.h"

#include <cstdio>

namespace ink {

void StderrLogSink::Write(const LogEntry& entry) {
  if (entry.level < minimum_) return;
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level), entry.message.c_str());
}

}  // namespace ink
