#pragma once

#include <string>

#include "platform/engine/Vec2.h"

namespace ink {

class Animator;
class SceneObject;

// The dogs the player protects, drawn in side view; the beagle and the pug turn their heads to the player, the
// husky looks where it walks, muzzle forward. Under the dog object:
//
//   Rig (mirrored for a dog facing left)
//     Body (pivot at the feet, so squashes and hops stand on the ground)
//       Tail, Torso, Head (HeadArt and the faces Calm, Blink, Worried, Hurt, Happy; Hurt has circling stars)
//   IconAnxious (a "!" bubble above the head, hidden; the dog's controller shows it)
//
// The animator's states are the controller's triggers: "Idle", "Anxious", "Hit", "Win".
class DogArt {
 public:
  // The collider box the level builder gives a dog, centred on the dog's object.
  static constexpr Vec2 kBodySize{1.3f, 1.0f};

  struct Parts {
    Animator* animator = nullptr;
    SceneObject* iconAnxious = nullptr;
  };

  // Looks: "beagle", "pug", "husky"; any other draws a beagle, with a warning.
  static Parts Build(SceneObject& dog, const std::string& look, bool facingLeft);
  // Starts rasterising a look's pictures off the main thread, for a scene about to show that dog.
  static void Prebake(const std::string& look);
};

}  // namespace ink
