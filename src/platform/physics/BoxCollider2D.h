#pragma once

#include "platform/physics/Collider2D.h"

namespace ink {

// A rectangle of `size` centred on the offset, turned by `angle` degrees within the object.
class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}, Vec2 offset = {}, float angle = 0.0f);
  BoxCollider2D(const BoxCollider2D& other) = default;

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  float Angle() const { return angle_; }
  void SetAngle(float degrees);

 protected:
  void BuildShapes(bool append) override;

 private:
  Vec2 size_{1.0f, 1.0f};
  float angle_ = 0.0f;  // degrees
};

}  // namespace ink
