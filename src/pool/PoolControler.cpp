/*
 * Turns the two lists of a scene object into filled pools, handing units to SimplePool and then
 * effects to ParticlePool.
 */
#include "pool/PoolControler.h"

#include "platform/render/ParticleSystem.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"

namespace ink {

namespace {

// Null when the root was not set or its object is gone.
Transform* TransformOf(const Ref<SceneObject>& object) {
  SceneObject* o = object.Get();
  return o ? &o->transform() : nullptr;
}

}  // namespace

PoolControler::~PoolControler() = default;

void PoolControler::OnCreate() {
  // Copies: preloading runs the units' hooks, which must not pull the lists from under us.
  const std::vector<PoolAmount> units = Pool;
  const std::vector<ParticleAmount> effects = Particle;
  for (const PoolAmount& entry : units)
    SimplePool::Preload(entry.unitTemplate.Get(), entry.amount, TransformOf(entry.root), entry.collect);
  for (const ParticleAmount& entry : effects) {
    ParticlePool::Preload(entry.effectTemplate.Get(), entry.amount, TransformOf(entry.root));
    // Registers the same template that was just preloaded, so playing by type reaches the clones
    // made one line above.
    ParticlePool::Shortcut(entry.particleType, entry.effectTemplate.Get());
  }
}

void PoolControler::VisitRefs(RefVisitor& refs) {
  for (PoolAmount& entry : Pool) refs(entry.root, entry.unitTemplate);
  for (ParticleAmount& entry : Particle) refs(entry.root, entry.effectTemplate);
}

}  // namespace ink
