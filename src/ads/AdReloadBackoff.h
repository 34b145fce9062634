#pragma once

#include <cstdint>

namespace ink {

// How long an ad unit waits before it asks again after a failed load: its first wait after one failure, twice as
// long for each further failure in a row, never more than about a minute, and the first wait again once the unit
// fills. Without it a network with nothing to send is asked as fast as it can answer.
class AdReloadBackoff {
 public:
  static constexpr int64_t kMaxDelayMs = 60000;

  explicit AdReloadBackoff(int64_t firstDelayMs);

  void Failed() { ++failures_; }
  void Filled() { failures_ = 0; }
  // The wait before the next request.
  int64_t DelayMs() const;

 private:
  int64_t firstDelayMs_;
  int failures_ = 0;  // in a row, since the last fill
};

}  // namespace ink
