/*
 * Returns an effect unit to SimplePool on the first update that finds no live particle system
 * playing in its tree.
 */
#include "pool/DieVFX.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "pool/SimplePool.h"

namespace ink {

namespace {

bool AnyPlaying(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    const auto* effect = dynamic_cast<const ParticleSystem*>(component.get());
    if (effect && effect->IsAlive() && effect->IsPlaying()) return true;
  }
  // A switched-off child is skipped with its whole branch, so it cannot keep the unit out.
  for (const Transform* child : object.transform().Children())
    if (child->Owner().ActiveSelf() && AnyPlaying(child->Owner())) return true;
  return false;
}

}  // namespace

DieVFX::~DieVFX() = default;

void DieVFX::OnUpdate() {
  if (!AnyPlaying(Owner())) SimplePool::Despawn(this);
}

}  // namespace ink
