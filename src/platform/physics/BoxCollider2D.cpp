/*
 * Turns a sized, angled rectangle into one four-corner polygon for the base class to place on the
 * body; changing the size or angle asks for a full rebuild.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace ink {

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, float angle) : size_(size), angle_(angle) { SetOffset(offset); }

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  RequestRebuild(false);
}

void BoxCollider2D::SetAngle(float degrees) {
  if (degrees == angle_) return;
  angle_ = degrees;
  RequestRebuild(false);
}

void BoxCollider2D::BuildShapes(bool) {
  const float r = angle_ * 3.14159265358979f / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  // The absolute size keeps the corners counter-clockwise for negative sizes. Size (2, 1) at 90
  // degrees turns corner (-1, -0.5) into (0.5, -1).
  const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  Vec2 points[4];
  for (int i = 0; i < 4; ++i)
    points[i] = Offset() + Vec2{cs * corners[i].x - sn * corners[i].y, sn * corners[i].x + cs * corners[i].y};
  AddPolygon(points, 4);
}

}  // namespace ink
