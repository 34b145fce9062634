#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/LogSink.h"

namespace ink {

// The last N lines, for the debug console. Fixed capacity so that a long session cannot grow it.
class LogRing : public LogSink {
 public:
  explicit LogRing(size_t capacity = 2000);
  void Write(const LogEntry& entry) override;

  size_t Size() const { return count_; }
  // 0 is the oldest line still held.
  const LogEntry& At(size_t index) const;
  void Clear();

 private:
  std::vector<LogEntry> entries_;
  size_t head_ = 0;  // next slot to write
  size_t count_ = 0;
};

}  // namespace ink
