#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

// The outline of something placed in a level, as its collider has it at the start: a rectangle turned about its
// centre, or a circle. World units, angles in degrees counter-clockwise, as the scene's transforms take them.
class PropShape {
 public:
  static PropShape Box(Vec2 centre, Vec2 size, float angleDegrees = 0.0f);
  static PropShape Circle(Vec2 centre, float radius);

  // How deep the two overlap: the shortest move of one that parts them. Zero when they only touch or are apart.
  static float Depth(const PropShape& a, const PropShape& b);

 private:
  PropShape() = default;

  static float BoxBoxDepth(const PropShape& a, const PropShape& b);
  static float BoxCircleDepth(const PropShape& box, const PropShape& circle);

  bool circle_ = false;
  Vec2 centre_;
  Vec2 half_;      // a box's half extents along its own axes
  Vec2 axisX_{1.0f, 0.0f}, axisY_{0.0f, 1.0f};  // a box's own axes, unit length
  float radius_ = 0.0f;
};

}  // namespace ink
