#pragma once

#include <vector>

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

  // The routines this unit may run at once in play, made but never started. A pool makes them for every unit it
  // preloads and drops them together, so that their frames and records stay spare for play.
  virtual void MakeRoutinesAhead(std::vector<Routine>& routines) { (void)routines; }

 private:
  // Our own object's transform lives exactly as long as we do, so caching it is safe.
  Transform* tf_ = nullptr;
};

}  // namespace ink
