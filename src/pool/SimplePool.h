#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"
#include "pool/GameUnit.h"
#include "pool/PoolType.h"
#include "pool/ReadyQueue.h"

namespace ink {

// Process-wide pools of ready units, one per PoolType. The registry outlives scene loads while the units are
// scene objects that die with their scene, so every unit, root and template is held by Ref and a pool met
// again in a later scene drops what is gone as it meets it.
//
// Unit pointers handed out or returned here are good for the current frame only.
class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  class Pool {
   public:
    bool IsCollect() const { return m_collect; }
    // Live units handed out; empty when the pool does not track them.
    std::vector<GameUnit*> Active() const;
    // Live ready units plus live tracked units.
    int Count() const;
    // nullptr when the pool has no live parent for its clones.
    Transform* Root() const;

   private:
    friend class SimplePool;
    Ref<SceneObject> m_sRoot;
    bool m_collect = false;
    ReadyQueue<Ref<GameUnit>> m_inactive;          // ready, oldest first
    // Handed out, sorted by object id; used only when m_collect. A sorted vector rather than a map, so that a
    // unit appearing in play costs no node.
    std::vector<std::pair<uint64_t, Ref<GameUnit>>> m_active;
    Ref<GameUnit> template_;
  };

  // Where unit templates for GetTemplateByType come from: every unit template in the named resource folder.
  using TemplateSource = std::function<std::vector<GameUnit*>(const std::string& folder)>;
  static constexpr const char* kResourceFolder = "Pool";

  static Transform* Root();
  static void Preload(GameUnit* unitTemplate, int qty, Transform* parent, bool collect);
  static GameUnit* GetTemplateByType(PoolType type);
  static std::vector<GameUnit*> GetAllUnitIsActive(const GameUnit* unit);
  static std::vector<GameUnit*> GetAllUnitIsActive(PoolType type);

  // Placed as it lies: a reused unit where it was left, a new clone where the template puts it.
  static GameUnit* Spawn(GameUnit* unit);
  template <class T>
  static T* Spawn(GameUnit* unit) {
    return dynamic_cast<T*>(Spawn(unit));
  }
  template <class T>
  static T* Spawn(PoolType type) {
    return Spawn<T>(GetTemplateByType(type));
  }

  // World position and rotation (degrees), set after activation.
  static GameUnit* Spawn(GameUnit* unit, Vec2 position, float rotation);
  template <class T>
  static T* Spawn(GameUnit* unit, Vec2 position, float rotation) {
    return dynamic_cast<T*>(Spawn(unit, position, rotation));
  }
  template <class T>
  static T* Spawn(PoolType type, Vec2 position, float rotation) {
    return Spawn<T>(GetTemplateByType(type), position, rotation);
  }

  // Moved under parent with this local placement and unit scale; Despawn takes it back under the pool's root.
  template <class T>
  static T* Spawn(GameUnit* unit, Vec2 localPoint, float localRot, Transform* parent) {
    return dynamic_cast<T*>(SpawnUnder(unit, localPoint, localRot, parent));
  }
  template <class T>
  static T* Spawn(PoolType type, Vec2 localPoint, float localRot, Transform* parent) {
    return Spawn<T>(GetTemplateByType(type), localPoint, localRot, parent);
  }
  // As above, with the template's own local position and rotation.
  template <class T>
  static T* Spawn(GameUnit* unit, Transform* parent) {
    if (!unit) return nullptr;
    const Transform& own = unit->TF();
    return Spawn<T>(unit, own.LocalPosition(), own.LocalRotation(), parent);
  }
  template <class T>
  static T* Spawn(PoolType type, Transform* parent) {
    return Spawn<T>(GetTemplateByType(type), parent);
  }

  static void Despawn(GameUnit* unit);
  static void Collect(const GameUnit* unit);
  static void Collect(PoolType type);
  static void CollectAll();
  static void Release(const GameUnit* unit);
  static void Release(PoolType type);
  static void ReleaseAll();

  static void SetTemplateSource(TemplateSource source);
  // nullptr when the type has no pool.
  static const Pool* GetPool(PoolType type);
  // Live units held by every pool (ready, plus tracked ones handed out); a read-only gauge for soak runs.
  static int LiveUnitCount();
  // Forgets every pool, template, record and the root; destroys nothing.
  static void ForgetAll();

 private:
  static Pool* FindPool(PoolType type);
  static GameUnit* SpawnUnder(GameUnit* unit, Vec2 localPoint, float localRot, Transform* parent);
  static GameUnit* Take(Pool& pool);
  static void Return(Pool& pool, GameUnit& unit);
  static void CollectPool(Pool& pool);

  static std::map<PoolType, Ref<GameUnit>> poolTypes;
  static std::set<uint64_t> memberInParent;  // object ids of units spawned under a caller's parent
  static Ref<SceneObject> root;
  static std::map<PoolType, Pool> poolInstance;
  static TemplateSource templateSource_;
};

}  // namespace ink
