#pragma once

#include <cstdint>

namespace ink {

// The frame loop's clock readings for the current frame.
struct TimeState {
  double gameTime = 0.0;           // seconds of game time since start
  float deltaTime = 0.0f;          // game seconds since the previous frame (nothing changes the time scale)
  float unscaledDeltaTime = 0.0f;  // real seconds since the previous frame, clamped
  float fixedDeltaTime = 1.0f / 60.0f;
  double realTime = 0.0;           // seconds on the clock, for task delays
  int64_t frameCount = 0;
  int targetFrameRate = 60;
};

}  // namespace ink
