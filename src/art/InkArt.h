#pragma once

#include "platform/render/Gradient.h"

namespace ink {

// The player's ink: a deep blue-black that shifts a little along the stroke, as a brush's load does.
class InkArt {
 public:
  static constexpr float kLineWidth = 0.22f;

  static Gradient LineGradient();
};

}  // namespace ink
