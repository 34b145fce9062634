#pragma once

namespace ink {

// Where the frame loop gets its time. Seconds since the clock began.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NowSeconds() const = 0;
  // The manual clock moves only when told; the real one ignores this.
  virtual void Advance(double seconds) = 0;
  virtual bool IsManual() const = 0;
};

}  // namespace ink
