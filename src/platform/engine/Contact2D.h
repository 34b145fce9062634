#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// One physics contact as a behaviour sees it: the other object and where they met.
struct Contact2D {
  Ref<SceneObject> other;
  std::string otherTag;
  Vec2 point{};
  Vec2 normal{};             // from this object towards the other
  Vec2 relativeVelocity{};   // other's velocity minus this object's, at first touch
};

}  // namespace ink
