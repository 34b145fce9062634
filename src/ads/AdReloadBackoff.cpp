/*
 * Works out the wait from the failure count whenever asked; it keeps no clock of its own.
 */
#include "ads/AdReloadBackoff.h"

#include <algorithm>

namespace ink {

AdReloadBackoff::AdReloadBackoff(int64_t firstDelayMs) : firstDelayMs_(std::min(firstDelayMs, kMaxDelayMs)) {}

int64_t AdReloadBackoff::DelayMs() const {
  int64_t delay = firstDelayMs_;
  // With a first delay of 5000, one to five failures give 5000, 10000, 20000, 40000 and 60000.
  // Stopping at the limit also keeps a long run of failures from overflowing.
  for (int i = 1; i < failures_ && delay < kMaxDelayMs; ++i) delay *= 2;
  return std::min(delay, kMaxDelayMs);
}

}  // namespace ink
