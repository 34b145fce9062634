#pragma once

namespace ink {

class SceneObject;

// A spiked ball with a scowl: the one prop that must read as danger at a glance. The spikes' tips reach the
// ball's radius, so it rests on them where its collider touches.
class BallArt {
 public:
  static void Build(SceneObject& ball, float radius);
};

}  // namespace ink
