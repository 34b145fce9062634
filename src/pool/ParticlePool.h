#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"
#include "pool/ParticleType.h"

namespace ink {

class ParticleSystem;

// Process-wide pools of particle effects, one per effect template. Each pool cycles through its clones and
// grows only when the clone due is still playing. Like SimplePool it outlives scene loads while its clones do
// not, so clones are held by Ref and those that are gone are dropped before a pool is used.
class ParticlePool {
 public:
  class Pool {
   public:
    int Count() const { return static_cast<int>(inactive.size()); }
    // nullptr when out of range or gone.
    ParticleSystem* Clone(int i) const;
    int Index() const { return index; }
    Transform* Root() const;

   private:
    friend class ParticlePool;
    Ref<SceneObject> m_sRoot;
    std::vector<Ref<ParticleSystem>> inactive;  // every clone, playing or not
    Ref<ParticleSystem> template_;
    int index = 0;
  };

  // Clones in a pool that Play makes for a template nobody preloaded.
  static constexpr int kOnDemandPoolSize = 10;

  static Transform* Root();
  static void Preload(ParticleSystem* effectTemplate, int qty, Transform* parent);
  static void Play(ParticleSystem* effectTemplate, Vec2 position, float rotation);
  static void Play(ParticleType type, Vec2 position, float rotation);
  static void Release(ParticleSystem* effectTemplate);
  static void Release(ParticleType type);
  // The first live registration of a type wins; later ones are refused.
  static void Shortcut(ParticleType type, ParticleSystem* effectTemplate);

  // nullptr when the template has no pool.
  static const Pool* GetPool(const ParticleSystem* effectTemplate);
  // Live clones over every pool, playing or not; a read-only gauge for soak runs.
  static int LiveCloneCount();
  // Forgets every pool, shortcut and the root; destroys nothing.
  static void ForgetAll();

 private:
  static Pool* FindPool(const ParticleSystem* effectTemplate);
  // The template's pool with its destroyed clones dropped; nullptr when none is left to play.
  static Pool* LivePool(const ParticleSystem* effectTemplate);
  static Pool& Build(ParticleSystem* effectTemplate, int qty, Transform* parent);
  static ParticleSystem* NewStoppedClone(Pool& pool);

  static Ref<SceneObject> root;
  static std::map<ParticleType, Ref<ParticleSystem>> shortcuts;
  static std::map<uint64_t, Pool> pools;  // by the template's object id
};

}  // namespace ink
