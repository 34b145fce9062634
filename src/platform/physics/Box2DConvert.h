#pragma once

#include <box2d/box2d.h>

#include "platform/engine/Vec2.h"
#include "platform/physics/BodyType.h"

namespace ink {

// Box2D speaks radians and b2Vec2; the engine speaks degrees and Vec2.
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
inline constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;

inline b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

}  // namespace ink
