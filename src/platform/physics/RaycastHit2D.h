#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

class Collider2D;
class SceneObject;

// The first thing a cast met. Pointers are good for the frame they were taken in; hold a Ref to keep one.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  Vec2 point{};                   // where the shape was met, world space
  Vec2 normal{};                  // the shape's surface normal there, facing the cast
  Vec2 centroid{};                // circle casts: where the circle's centre was at the hit
  float fraction = 0.0f;          // along the cast, 0..1; 0 when it started inside
  float distance = 0.0f;          // world units along the cast

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace ink
