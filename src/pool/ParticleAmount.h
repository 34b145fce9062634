#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "pool/ParticleType.h"

namespace ink {

class ParticleSystem;

// One PoolControler entry for a particle effect: how many clones to make ready, under which parent, and the
// type it can be played by.
class ParticleAmount {
 public:
  Ref<SceneObject> root;
  ParticleType particleType = ParticleType::Die;
  Ref<ParticleSystem> effectTemplate;
  int amount = 0;
};

}  // namespace ink
