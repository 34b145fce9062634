/*
 * Severity levels for log entries, with a lookup for their printable names.
 */
#pragma once

namespace ink {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

}  // namespace ink
