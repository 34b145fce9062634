/*
 * Plays particle effects from lists of clones, one pool per template, found by the template's id.
 * Preload fills a pool ahead of time, and Play builds one when none has live clones, then takes
 * the clones in turn and adds another if the next is still busy. A particle type is a shortcut
 * that leads to a template and from there to the same path. The registry is static and holds
 * references that may end with their scene, so lookups check them and rebuild what is gone.
 */
#include "pool/ParticlePool.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ParticleSystem.h"
#include "pool/PoolControler.h"

namespace ink {

namespace {

// The index fills the high 32 bits and the generation the low ones, so ids that share an index but
// differ in generation get separate pools.
uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

Transform* TransformOf(const Ref<SceneObject>& object) {
  SceneObject* o = object.Get();
  return o ? &o->transform() : nullptr;
}

}  // namespace

Ref<SceneObject> ParticlePool::root;
std::map<ParticleType, Ref<ParticleSystem>> ParticlePool::shortcuts;
std::map<uint64_t, ParticlePool::Pool> ParticlePool::pools;

ParticleSystem* ParticlePool::Pool::Clone(int i) const {
  return i >= 0 && i < Count() ? inactive[static_cast<size_t>(i)].Get() : nullptr;
}

Transform* ParticlePool::Pool::Root() const { return TransformOf(m_sRoot); }

Transform* ParticlePool::Root() {
  // Looked up again once the remembered object is gone. A PoolControler's object is preferred, and
  // a new one is made only when none is found.
  if (!root) {
    Engine& engine = Engine::Instance();
    if (PoolControler* controler = engine.FindObjectOfType<PoolControler>()) root = &controler->Owner();
    else root = engine.CreateObject("ParticlePool");
  }
  return TransformOf(root);
}

ParticlePool::Pool* ParticlePool::FindPool(const ParticleSystem* effectTemplate) {
  if (!effectTemplate) return nullptr;
  auto it = pools.find(Key(effectTemplate->Id()));
  return it == pools.end() ? nullptr : &it->second;
}

ParticlePool::Pool* ParticlePool::LivePool(const ParticleSystem* effectTemplate) {
  Pool* pool = FindPool(effectTemplate);
  if (!pool) return nullptr;
  // Ended clones are removed first, so a caller that gets a pool has at least one clone to use.
  // Null covers both a missing pool and one whose clones are gone, and callers build anew in
  // either case.
  auto& clones = pool->inactive;
  clones.erase(std::remove_if(clones.begin(), clones.end(), [](const Ref<ParticleSystem>& c) { return !c; }),
               clones.end());
  return clones.empty() ? nullptr : pool;
}

ParticleSystem* ParticlePool::NewStoppedClone(Pool& pool) {
  ParticleSystem* source = pool.template_.Get();
  if (!source) return nullptr;
  SceneObject* clone = Engine::Instance().Instantiate(source->Owner(), TransformOf(pool.m_sRoot));
  ParticleSystem* effect = clone ? clone->GetComponent<ParticleSystem>() : nullptr;
  // Silent until played: a template that plays on awake would otherwise start with its clone.
  if (effect) effect->Stop(ParticleSystem::StopMode::StopEmittingAndClear);
  return effect;
}

ParticlePool::Pool& ParticlePool::Build(ParticleSystem* effectTemplate, int qty, Transform* parent) {
  // Pools of templates that ended with their scene can never be reached again.
  for (auto it = pools.begin(); it != pools.end();) {
    if (!it->second.template_) it = pools.erase(it);
    else ++it;
  }
  Pool& pool = pools[Key(effectTemplate->Id())];
  // The key may still lead to a pool whose clones have ended, so its old state is cleared before
  // refilling.
  pool = Pool{};
  pool.m_sRoot = parent ? &parent->Owner() : nullptr;
  pool.template_ = effectTemplate;
  // A negative amount would become a huge number as size_t, so it counts as zero.
  pool.inactive.reserve(qty > 0 ? static_cast<size_t>(qty) : 0);
  for (int i = 0; i < qty; ++i)
    if (ParticleSystem* clone = NewStoppedClone(pool)) pool.inactive.push_back(clone);
  return pool;
}

void ParticlePool::Preload(ParticleSystem* effectTemplate, int qty, Transform* parent) {
  if (!effectTemplate || !effectTemplate->IsAlive()) return;
  // A pool whose clones all ended with an earlier scene is made again, under this scene's parent.
  if (LivePool(effectTemplate)) return;
  Build(effectTemplate, qty, parent);
}

void ParticlePool::Play(ParticleSystem* effectTemplate, Vec2 position, float rotation) {
  if (!effectTemplate || !effectTemplate->IsAlive()) return;
  Pool* pool = LivePool(effectTemplate);
  if (!pool) {
    // Nothing is ready for this template, so a holder named after it is made under the root to
    // keep the new clones together.
    SceneObject* holder = Engine::Instance().CreateObject("VFX_" + effectTemplate->Owner().Name(), Root());
    pool = &Build(effectTemplate, kOnDemandPoolSize, &holder->transform());
    if (pool->inactive.empty()) return;
  }
  const int count = pool->Count();
  // Moves to the next clone and wraps: with five clones, 3 goes to 4 and 4 goes to 0. An index
  // left too high after ended clones were removed also returns to 0.
  pool->index = pool->index + 1 < count ? pool->index + 1 : 0;
  ParticleSystem* effect = pool->inactive[static_cast<size_t>(pool->index)].Get();
  if (!effect) return;
  // Only the clone whose turn it is gets checked. If it is busy the pool grows by one, even when a
  // later clone is idle.
  if (effect->IsPlaying()) {
    ParticleSystem* extra = NewStoppedClone(*pool);
    if (!extra) return;
    // The new clone goes in front of the busy one, which is then next in turn: with A B C at index
    // 1 and B playing, the list becomes A X B C, and the next call looks at B.
    pool->inactive.insert(pool->inactive.begin() + pool->index, extra);
    effect = extra;
  }
  // Placed before it starts, so that the effect begins at the new position and rotation.
  effect->transform().SetPosition(position);
  effect->transform().SetRotation(rotation);
  effect->Play();
}

void ParticlePool::Play(ParticleType type, Vec2 position, float rotation) {
  auto it = shortcuts.find(type);
  // Null when the type was never registered, and also when its template has since ended.
  ParticleSystem* effectTemplate = it == shortcuts.end() ? nullptr : it->second.Get();
  if (!effectTemplate) {
    Log::Warning("ParticlePool: no effect registered for particle type " + std::to_string(static_cast<int>(type)));
    return;
  }
  Play(effectTemplate, position, rotation);
}

void ParticlePool::Release(ParticleSystem* effectTemplate) {
  if (!effectTemplate || !effectTemplate->IsAlive()) return;
  Engine& engine = Engine::Instance();
  auto it = pools.find(Key(effectTemplate->Id()));
  // With no pool, the object passed in is itself destroyed. With one, its clones are destroyed and
  // the template is left alone.
  if (it == pools.end()) {
    engine.DestroyImmediate(&effectTemplate->Owner());
    return;
  }
  // Forgotten first: a destroy hook may reach the registry again.
  std::vector<Ref<ParticleSystem>> clones = std::move(it->second.inactive);
  pools.erase(it);
  // Each reference is resolved just before its turn, since destroying one clone may have ended
  // another.
  for (const auto& ref : clones)
    if (ParticleSystem* clone = ref.Get()) engine.DestroyImmediate(&clone->Owner());
}

void ParticlePool::Release(ParticleType type) {
  auto it = shortcuts.find(type);
  if (it == shortcuts.end()) return;
  if (ParticleSystem* effectTemplate = it->second.Get()) Release(effectTemplate);
}

void ParticlePool::Shortcut(ParticleType type, ParticleSystem* effectTemplate) {
  if (!effectTemplate) return;
  // The first live registration wins, and later ones for the same type are ignored while its
  // template exists.
  Ref<ParticleSystem>& registered = shortcuts[type];
  // A registration whose template ended with its scene no longer counts.
  if (!registered) registered = effectTemplate;
}

// Gives the pool as it stands, without removing ended clones as LivePool does.
const ParticlePool::Pool* ParticlePool::GetPool(const ParticleSystem* effectTemplate) { return FindPool(effectTemplate); }

int ParticlePool::LiveCloneCount() {
  int count = 0;
  for (const auto& [id, pool] : pools)
    for (const Ref<ParticleSystem>& clone : pool.inactive)
      if (clone) ++count;
  return count;
}

// Drops the records without destroying objects, so clones that still exist are no longer tracked
// here.
void ParticlePool::ForgetAll() {
  root.Reset();
  shortcuts.clear();
  pools.clear();
}

}  // namespace ink
