/*
 * Holds the newest log entries in a circular buffer that overwrites its oldest slot once full.
 */
#include "platform/engine/LogRing.h"

#include <cassert>

namespace ink {

LogRing::LogRing(size_t capacity) : entries_(capacity == 0 ? 1 : capacity) {}

void LogRing::Write(const LogEntry& entry) {
  entries_[head_] = entry;
  head_ = (head_ + 1) % entries_.size();
  if (count_ < entries_.size()) ++count_;
}

const LogEntry& LogRing::At(size_t index) const {
  assert(index < count_);
  // Adding the size before subtracting keeps the unsigned value from wrapping: 4 slots, head_ 1,
  // count_ 3 gives (1 + 4 - 3) % 4 = 2.
  size_t oldest = (head_ + entries_.size() - count_) % entries_.size();
  return entries_[(oldest + index) % entries_.size()];
}

void LogRing::Clear() {
  head_ = 0;
  count_ = 0;
}

}  // namespace ink
