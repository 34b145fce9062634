/*
 * Supplies a single circle at the offset; a changed radius asks for a full rebuild instead of
 * resizing the fixture.
 */
#include "platform/physics/CircleCollider2D.h"

namespace ink {

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset) : radius_(radius) { SetOffset(offset); }

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  RequestRebuild(false);
}

void CircleCollider2D::BuildShapes(bool) { AddCircle(Offset(), radius_); }

}  // namespace ink
