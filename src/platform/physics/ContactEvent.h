#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// One report waiting to be delivered after a step: a pair of colliders' objects began or stopped touching.
// Tags are copied when the pair is seen, so a report still names an object destroyed before delivery.
struct ContactEvent {
  bool enter = true;
  bool trigger = false;
  Ref<SceneObject> objectA;
  Ref<SceneObject> objectB;
  std::string tagA;
  std::string tagB;
  Vec2 point{};
  Vec2 normal{};            // from A towards B
  Vec2 relativeVelocity{};  // B's velocity minus A's at the point, at first touch
};

}  // namespace ink
