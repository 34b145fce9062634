#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// A hive hanging from a twig: stacked straw rings with the entrance at the bottom, just above where its bees
// appear (about 0.9 below the hive's centre). It sways a little on its own animator.
class HiveArt {
 public:
  static constexpr Vec2 kSize{1.3f, 1.5f};
  // The entrance, relative to the hive's centre.
  static constexpr Vec2 kEntrance{0.0f, -0.62f};

  static void Build(SceneObject& hive);
};

}  // namespace ink
