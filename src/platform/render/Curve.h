#pragma once

#include <vector>

namespace ink {

// A number along 0..1 (or any span of time) from keys, interpolated linearly and held flat beyond the ends.
// With no keys it is 1 everywhere, which is what a multiplier over a lifetime wants.
class Curve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 1.0f;
  };

  Curve() = default;
  Curve(float constant);  // NOLINT: a number reads as its flat curve
  Curve(float start, float end);
  Curve(std::vector<Key> keys);  // NOLINT

  const std::vector<Key>& Keys() const { return keys_; }
  float Evaluate(float t) const;

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace ink
