#pragma once

#include <vector>

#include "platform/engine/Color.h"

namespace ink {

// Colour along 0..1: colour keys and alpha keys, each interpolated linearly and held flat beyond the first and
// last key. With no keys it is opaque white.
class Gradient {
 public:
  struct ColorKey {
    float time = 0.0f;
    Color color = Color::White();  // alpha is ignored; it comes from the alpha keys
  };
  struct AlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;
  };

  Gradient() = default;
  Gradient(Color solid);  // NOLINT: a colour reads as its flat gradient
  Gradient(Color start, Color end);
  Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

  void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }
  // The same colour everywhere, so that users can skip per-vertex work.
  bool IsConstant() const;

  Color Evaluate(float t) const;

 private:
  std::vector<ColorKey> colorKeys_;  // sorted by time
  std::vector<AlphaKey> alphaKeys_;
};

}  // namespace ink
