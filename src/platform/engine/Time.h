#pragma once

#include <cstdint>

namespace ink {

// Read access to the engine's clock for game code.
class Time {
 public:
  static double GameTime();
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static int64_t FrameCount();
  static int64_t RealTimeMs();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace ink
