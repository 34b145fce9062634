#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// A pool of water filling `size`, centred on its object: deeper blue towards the bottom, with two rows of
// wavelets along the surface that rise and fall on an animator on the water object.
class WaterArt {
 public:
  static void Build(SceneObject& water, Vec2 size);
};

}  // namespace ink
