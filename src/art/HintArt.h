#pragma once

#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// The guide that shows a winning drawing: each stroke (world points) as white dashes edged in orange, a pulsing
// dot at its start and a bead that runs along it in the direction to draw. The level controller shows and hides
// the object. (Translucent lines overlap at their joins, so the guide uses opaque ones only.)
class HintArt {
 public:
  static void Build(SceneObject& turtorial, const std::vector<std::vector<Vec2>>& strokes);
};

}  // namespace ink
