#pragma once

#include <cstdint>

namespace ink {

struct EngineConfig {
  bool manualClock = true;            // tests and headless runs; the window uses the real clock
  uint64_t seed = 1;
  int targetFrameRate = 60;
  float fixedDeltaTime = 1.0f / 60.0f;
  float maxDeltaTime = 0.1f;          // a stall (debugger, minimised window) must not fast-forward the game
  int screenWidth = 540;              // the 9:16 play area in pixels
  int screenHeight = 960;
};

}  // namespace ink
