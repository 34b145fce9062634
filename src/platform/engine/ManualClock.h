#pragma once

#include "platform/engine/Clock.h"

namespace ink {

// Tests and headless tools: each frame moves the clock by one fixed step, and everything that waits, the
// real-millisecond waits of tasks included, follows it. Nothing ever sleeps.
class ManualClock : public Clock {
 public:
  double NowSeconds() const override { return now_; }
  void Advance(double seconds) override { now_ += seconds; }
  bool IsManual() const override { return true; }

 private:
  double now_ = 0.0;
};

}  // namespace ink
