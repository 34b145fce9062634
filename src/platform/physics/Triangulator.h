#pragma once

#include <span>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

// Cuts a simple polygon into triangles by ear clipping, so concave outlines can become Box2D's convex pieces.
class Triangulator {
 public:
  // Appends three points per triangle to `out`, counter-clockwise. Returns false (and appends what it managed)
  // when the outline is not a simple polygon.
  static bool Triangulate(std::span<const Vec2> polygon, std::vector<Vec2>& out);
  static bool IsConvex(std::span<const Vec2> polygon);
  static float SignedArea(std::span<const Vec2> polygon);  // positive when counter-clockwise
};

}  // namespace ink
