/*
 * A clock that reports seconds since its own construction, measured on steady_clock so that
 * changes to the system time do not move it.
 */
#pragma once

#include <chrono>

#include "platform/engine/Clock.h"

namespace ink {

class RealClock : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double NowSeconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  // Real time passes by itself, so the step is ignored.
  void Advance(double) override {}
  bool IsManual() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace ink
