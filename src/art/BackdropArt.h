#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vec2.h"

namespace ink {

// The sky behind a level: a gradient, two bands of distant hills and a few slow clouds, in soft colours so that
// the play objects stand out. Themes: "meadow", "dusk", "snow" (with falling flakes); any other draws the meadow,
// with a warning. Built as a root object "Backdrop" centred on the origin, where the level camera looks.
class BackdropArt {
 public:
  static void Build(const std::string& theme, Vec2 viewSize);
  // The sky's picture, the largest of a scene: worth rasterising while an earlier scene waits.
  static void Prebake(const std::string& theme, Vec2 viewSize);
};

}  // namespace ink
