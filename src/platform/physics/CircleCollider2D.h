#pragma once

#include "platform/physics/Collider2D.h"

namespace ink {

// A circle; the radius grows with the larger axis of the object's scale.
class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});
  CircleCollider2D(const CircleCollider2D& other) = default;

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(bool append) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace ink
