#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "pool/PoolType.h"

namespace ink {

// Base of every pooled unit. The pool it belongs to is set on its template.
class GameUnit : public Behaviour {
 public:
  PoolType poolType = PoolType::None;

  GameUnit() = default;
  // A clone must look its own transform up, so the cache is not copied.
  GameUnit(const GameUnit& other) : Behaviour(other), poolType(other.poolType) {}
  ~GameUnit() override = default;

  Transform& TF();

 private:
  // Our own object's transform lives exactly as long as we do, so caching it is safe.
  Transform* tf_ = nullptr;
};

}  // namespace ink
