#pragma once

#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// A cartoon hand, index finger out, that traces one stroke (world points) over and over: it presses at the
// stroke's start, slides along it at an even speed, lifts at its end and comes back to the start. It is art
// only: no collider, on no layer a stroke tests, so a press or a stroke through it is the player's as anywhere.
class HandArt {
 public:
  // How fast the finger slides, world units a second, and the least time one pass takes.
  static constexpr float kSpeed = 2.4f;
  static constexpr float kMinimumRun = 1.2f;

  // `hand` holds the drawing and its animation; a stroke of fewer than two points draws nothing.
  static void Build(SceneObject& hand, const std::vector<Vec2>& stroke);
};

}  // namespace ink
