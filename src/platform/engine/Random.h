#pragma once

#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace ink {

// The engine's one random generator, seeded by the app (--seed), for game code.
class Random {
 public:
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  static float Value();
  static Vec3 InsideUnitSphere();
  static Vec2 InsideUnitCircle();
};

}  // namespace ink
