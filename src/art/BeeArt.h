#pragma once

namespace ink {

class SceneObject;

// A bee seen from above, pointing along +x and mirror-symmetric about its length, so it reads the same at any
// heading: the game turns the returned head object to face the bee's way, and the whole bee sits under it.
//
//   bee
//     Head (turned by the game)
//       Body, WingL, WingR
//
// The wings flap on an animator on the bee object.
class BeeArt {
 public:
  static constexpr float kRadius = 0.24f;

  // Returns the head.
  static SceneObject* Build(SceneObject& bee);
  // Starts rasterising the bee's pictures off the main thread, for a scene about to show a bee.
  static void Prebake();
};

}  // namespace ink
