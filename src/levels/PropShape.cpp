#include "levels/PropShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ink {

PropShape PropShape::Box(Vec2 centre, Vec2 size, float angleDegrees) {
  PropShape s;
  s.centre_ = centre;
  s.half_ = size * 0.5f;
  const double r = static_cast<double>(angleDegrees) * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(r)), n = static_cast<float>(std::sin(r));
  s.axisX_ = {c, n};
  s.axisY_ = {-n, c};
  return s;
}

PropShape PropShape::Circle(Vec2 centre, float radius) {
  PropShape s;
  s.circle_ = true;
  s.centre_ = centre;
  s.radius_ = radius;
  return s;
}

float PropShape::Depth(const PropShape& a, const PropShape& b) {
  if (a.circle_ && b.circle_) return std::max(0.0f, a.radius_ + b.radius_ - Vec2::Distance(a.centre_, b.centre_));
  if (a.circle_) return BoxCircleDepth(b, a);
  if (b.circle_) return BoxCircleDepth(a, b);
  return BoxBoxDepth(a, b);
}

// Separating axes: for two rectangles the four edge normals are the only candidates, and the least overlap along
// them is the depth. Any axis with no overlap parts them.
float PropShape::BoxBoxDepth(const PropShape& a, const PropShape& b) {
  auto reach = [](const PropShape& s, Vec2 axis) {
    return s.half_.x * std::abs(Vec2::Dot(s.axisX_, axis)) + s.half_.y * std::abs(Vec2::Dot(s.axisY_, axis));
  };
  const Vec2 between = b.centre_ - a.centre_;
  float depth = std::numeric_limits<float>::infinity();
  for (Vec2 axis : {a.axisX_, a.axisY_, b.axisX_, b.axisY_}) {
    const float overlap = reach(a, axis) + reach(b, axis) - std::abs(Vec2::Dot(between, axis));
    if (overlap <= 0.0f) return 0.0f;
    depth = std::min(depth, overlap);
  }
  return depth;
}

// In the box's own frame: a centre outside the box is as deep as the radius reaches past the nearest point of
// the box; a centre inside must also travel out through the nearest side.
float PropShape::BoxCircleDepth(const PropShape& box, const PropShape& circle) {
  const Vec2 d = circle.centre_ - box.centre_;
  const Vec2 local{Vec2::Dot(d, box.axisX_), Vec2::Dot(d, box.axisY_)};
  const Vec2 nearest{std::clamp(local.x, -box.half_.x, box.half_.x), std::clamp(local.y, -box.half_.y, box.half_.y)};
  if (nearest == local) {
    const float toSide = std::min(box.half_.x - std::abs(local.x), box.half_.y - std::abs(local.y));
    return circle.radius_ + toSide;
  }
  return std::max(0.0f, circle.radius_ - Vec2::Distance(local, nearest));
}

}  // namespace ink
