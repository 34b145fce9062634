#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "pool/GameUnit.h"

namespace ink {

// One PoolControler entry: how many units of a template to make ready, and under which parent.
class PoolAmount {
 public:
  Ref<SceneObject> root;
  Ref<GameUnit> unitTemplate;
  int amount = 0;
  bool collect = false;

  PoolAmount() = default;
  PoolAmount(Transform* parent, GameUnit* unit, int count, bool tracksActive);
};

}  // namespace ink
