#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// A wooden crate of `size`, centred on its object: a dark frame, a planked panel, a diagonal brace, bolts.
class BoxArt {
 public:
  static void Build(SceneObject& box, Vec2 size);
};

}  // namespace ink
