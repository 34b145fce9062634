#pragma once

#include <cstdint>

#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace ink {

// Our own generator (xoshiro128**) so that a seed gives the same game on every compiler and standard library.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // [min, max): max itself is never returned; max <= min returns min.
  int Range(int min, int maxExclusive);
  // [min, max]: both ends can come up.
  float Range(float min, float maxInclusive);
  float Value();  // [0, 1]
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  uint32_t s_[4];
};

}  // namespace ink
