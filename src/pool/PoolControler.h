#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "pool/ParticleAmount.h"
#include "pool/PoolAmount.h"

namespace ink {

// Placed in a level scene: makes the scene's units and effects ready when its object is created, so nothing
// is cloned during the countdown. Its transform is also the default root of on-demand pools.
class PoolControler : public Behaviour {
 public:
  std::vector<PoolAmount> Pool;
  std::vector<ParticleAmount> Particle;

  PoolControler() = default;
  PoolControler(const PoolControler& other) = default;
  ~PoolControler() override;

  void OnCreate() override;
  void VisitRefs(RefVisitor& refs) override;
};

}  // namespace ink
