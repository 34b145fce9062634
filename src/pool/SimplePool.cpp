#include "pool/SimplePool.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"
#include "pool/PoolControler.h"

namespace ink {

namespace {

uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

// A root that was set once and has since been destroyed, as opposed to one never given.
bool RootGone(const Ref<SceneObject>& root) { return !root && !root.Id().IsNull(); }

Transform* TransformOf(const Ref<SceneObject>& object) {
  SceneObject* o = object.Get();
  return o ? &o->transform() : nullptr;
}

// What a unit would otherwise do on its first update in play: its animators bind their tracks.
void PrepareForPlay(SceneObject& object) {
  for (const auto& component : object.Components())
    if (auto* animator = dynamic_cast<Animator*>(component.get()); animator && animator->IsAlive()) animator->Prepare();
  for (Transform* child : object.transform().Children()) PrepareForPlay(child->Owner());
}

using ActiveList = std::vector<std::pair<uint64_t, Ref<GameUnit>>>;

ActiveList::iterator LowerBound(ActiveList& active, uint64_t key) {
  return std::lower_bound(active.begin(), active.end(), key,
                          [](const ActiveList::value_type& entry, uint64_t k) { return entry.first < k; });
}

void SetActiveEntry(ActiveList& active, uint64_t key, const Ref<GameUnit>& ref) {
  const auto at = LowerBound(active, key);
  if (at != active.end() && at->first == key) at->second = ref;
  else active.insert(at, {key, ref});
}

void EraseActiveEntry(ActiveList& active, uint64_t key) {
  const auto at = LowerBound(active, key);
  if (at != active.end() && at->first == key) active.erase(at);
}

}  // namespace

std::map<PoolType, Ref<GameUnit>> SimplePool::poolTypes;
std::set<uint64_t> SimplePool::memberInParent;
Ref<SceneObject> SimplePool::root;
std::map<PoolType, SimplePool::Pool> SimplePool::poolInstance;
SimplePool::TemplateSource SimplePool::templateSource_;

std::vector<GameUnit*> SimplePool::Pool::Active() const {
  std::vector<GameUnit*> out;
  if (!m_collect) return out;
  out.reserve(m_active.size());
  for (const auto& [key, ref] : m_active)
    if (GameUnit* unit = ref.Get()) out.push_back(unit);
  return out;
}

int SimplePool::Pool::Count() const {
  int count = 0;
  for (const auto& ref : m_inactive)
    if (ref) ++count;
  if (m_collect)
    for (const auto& [key, ref] : m_active)
      if (ref) ++count;
  return count;
}

Transform* SimplePool::Pool::Root() const { return TransformOf(m_sRoot); }

Transform* SimplePool::Root() {
  if (!root) {
    Engine& engine = Engine::Instance();
    if (PoolControler* controler = engine.FindObjectOfType<PoolControler>()) root = &controler->Owner();
    else root = engine.CreateObject("Pool");
  }
  return TransformOf(root);
}

void SimplePool::Preload(GameUnit* unitTemplate, int qty, Transform* parent, bool collect) {
  if (!unitTemplate || !unitTemplate->IsAlive()) {
    Log::Error((parent ? parent->Owner().Name() : std::string()) + " : IS EMPTY!!!");
    return;
  }
  const PoolType type = unitTemplate->poolType;
  if (auto registered = poolTypes.find(type); registered == poolTypes.end() || !registered->second)
    poolTypes[type] = unitTemplate;

  Ref<SceneObject> parentRef = parent ? &parent->Owner() : nullptr;
  if (Pool* pool = FindPool(type)) {
    // Met again in a later scene: the root it was made with may have ended with its scene (the template too,
    // which Spawn replaces).
    if (!pool->m_sRoot) pool->m_sRoot = parentRef;
  } else {
    Pool& created = poolInstance[type];
    created.m_sRoot = parentRef;
    created.m_collect = collect;
    created.template_ = unitTemplate;
  }
  if (Pool* pool = FindPool(type); pool && pool->m_collect) {
    // Units of an ended scene that were never collected leave the list here, so that it does not grow with
    // every level; then room for this scene's units, so that handing them out in play allocates nothing.
    std::erase_if(pool->m_active, [](const ActiveList::value_type& entry) {
      if (entry.second) return false;
      memberInParent.erase(entry.first);
      return true;
    });
    pool->m_active.reserve(pool->m_active.size() + static_cast<size_t>(std::max(qty, 0)));
  }

  std::vector<Ref<GameUnit>> spawned;
  spawned.reserve(qty > 0 ? static_cast<size_t>(qty) : 0);
  for (int i = 0; i < qty; ++i) {
    GameUnit* unit = Spawn(unitTemplate);
    if (!unit) continue;
    spawned.push_back(unit);
    PrepareForPlay(unit->Owner());
  }
  // Made while every unit is out and dropped together: the routine frame pool keeps one set of frames per unit
  // and the scheduler one record per routine, so that the units starting them in play allocate nothing.
  std::vector<Routine> ahead;
  for (const auto& ref : spawned)
    if (GameUnit* unit = ref.Get()) unit->MakeRoutinesAhead(ahead);
  if (!ahead.empty()) Engine::Instance().Routines().Reserve(ahead.size());
  ahead.clear();
  for (const auto& ref : spawned)
    if (GameUnit* unit = ref.Get()) Despawn(unit);
}

GameUnit* SimplePool::GetTemplateByType(PoolType type) {
  auto it = poolTypes.find(type);
  if ((it == poolTypes.end() || !it->second) && templateSource_) {
    for (GameUnit* unitTemplate : templateSource_(kResourceFolder))
      if (unitTemplate) poolTypes[unitTemplate->poolType] = unitTemplate;
    it = poolTypes.find(type);
  }
  if (it != poolTypes.end())
    if (GameUnit* unitTemplate = it->second.Get()) return unitTemplate;
  Log::Error("SimplePool: no unit template for pool type " + std::to_string(static_cast<int>(type)));
  return nullptr;
}

std::vector<GameUnit*> SimplePool::GetAllUnitIsActive(const GameUnit* unit) {
  if (!unit) return {};
  return GetAllUnitIsActive(unit->poolType);
}

std::vector<GameUnit*> SimplePool::GetAllUnitIsActive(PoolType type) {
  const Pool* pool = GetPool(type);
  return pool ? pool->Active() : std::vector<GameUnit*>{};
}

GameUnit* SimplePool::Spawn(GameUnit* unit) {
  if (!unit || !unit->IsAlive()) return nullptr;
  const PoolType type = unit->poolType;
  Pool* pool = FindPool(type);
  if (!pool || RootGone(pool->m_sRoot)) {
    // On-demand pools always track their units, so a later Collect can find them.
    SceneObject* holder = Engine::Instance().CreateObject(unit->Owner().Name(), Root());
    if (pool) pool->m_sRoot = holder;  // its old root ended with an earlier scene
    Preload(unit, 1, &holder->transform(), true);
    pool = FindPool(type);
    if (!pool) return nullptr;
  }
  // A template that ended with an earlier scene gives way to the one the caller holds now.
  if (!pool->template_) pool->template_ = unit;
  return Take(*pool);
}

GameUnit* SimplePool::Spawn(GameUnit* unit, Vec2 position, float rotation) {
  GameUnit* spawned = Spawn(unit);
  if (spawned) {
    spawned->TF().SetPosition(position);
    spawned->TF().SetRotation(rotation);
  }
  return spawned;
}

GameUnit* SimplePool::SpawnUnder(GameUnit* unit, Vec2 localPoint, float localRot, Transform* parent) {
  GameUnit* spawned = Spawn(unit);
  if (!spawned) return nullptr;
  Ref<GameUnit> ref = spawned;
  Transform& tf = spawned->TF();
  tf.SetParent(parent);
  if (!ref) return nullptr;  // a hook of the new parent's hierarchy destroyed it
  tf.SetLocalPosition(localPoint);
  tf.SetLocalRotation(localRot);
  tf.SetLocalScale({1.0f, 1.0f});
  memberInParent.insert(Key(spawned->Id()));
  return spawned;
}

GameUnit* SimplePool::Take(Pool& pool) {
  GameUnit* unit = nullptr;
  // Units that ended with an earlier scene are dropped here.
  while (!unit && !pool.m_inactive.Empty()) {
    unit = pool.m_inactive.Front().Get();
    pool.m_inactive.PopFront();
  }
  if (!unit) {
    GameUnit* source = pool.template_.Get();
    if (!source) {
      Log::Error("SimplePool: the unit template of this pool no longer exists");
      return nullptr;
    }
    SceneObject* clone = Engine::Instance().Instantiate(source->Owner(), TransformOf(pool.m_sRoot));
    unit = clone ? clone->GetComponent<GameUnit>() : nullptr;
    if (!unit) return nullptr;
  }
  Ref<GameUnit> ref = unit;
  const uint64_t key = Key(unit->Id());
  if (pool.m_collect) SetActiveEntry(pool.m_active, key, ref);
  unit->Owner().SetActive(true);
  if (!ref) {  // destroyed by its own enable hook
    EraseActiveEntry(pool.m_active, key);
    return nullptr;
  }
  return unit;
}

void SimplePool::Despawn(GameUnit* unit) {
  if (!unit || !unit->IsAlive() || !unit->Owner().ActiveSelf()) return;
  Pool* pool = FindPool(unit->poolType);
  if (!pool) {
    memberInParent.erase(Key(unit->Id()));
    Engine::Instance().Destroy(&unit->Owner());
    return;
  }
  Return(*pool, *unit);
}

void SimplePool::Return(Pool& pool, GameUnit& unit) {
  Ref<GameUnit> ref = &unit;
  const uint64_t key = Key(unit.Id());
  unit.Owner().SetActive(false);
  if (ref) {
    pool.m_inactive.PushBack(ref);
    if (memberInParent.erase(key) > 0) unit.TF().SetParent(TransformOf(pool.m_sRoot), true);
  } else {
    memberInParent.erase(key);  // destroyed by its own disable hook
  }
  EraseActiveEntry(pool.m_active, key);
}

void SimplePool::CollectPool(Pool& pool) {
  if (!pool.m_collect) return;
  // A copy: returning edits the set.
  const ActiveList active = pool.m_active;
  for (const auto& [key, ref] : active) {
    if (GameUnit* unit = ref.Get()) {
      Return(pool, *unit);
    } else {
      EraseActiveEntry(pool.m_active, key);
      memberInParent.erase(key);
    }
  }
}

void SimplePool::Collect(const GameUnit* unit) {
  if (unit) Collect(unit->poolType);
}

void SimplePool::Collect(PoolType type) {
  if (Pool* pool = FindPool(type)) CollectPool(*pool);
}

void SimplePool::CollectAll() {
  std::vector<PoolType> types;
  for (const auto& [type, pool] : poolInstance)
    if (pool.m_collect) types.push_back(type);
  for (PoolType type : types) Collect(type);
}

void SimplePool::Release(const GameUnit* unit) {
  if (unit) Release(unit->poolType);
}

void SimplePool::Release(PoolType type) {
  Pool* pool = FindPool(type);
  if (!pool) return;
  // Moved out first: a destroy hook may reach the pool again.
  ReadyQueue<Ref<GameUnit>> ready;
  ready.Swap(pool->m_inactive);
  Engine& engine = Engine::Instance();
  for (const auto& ref : ready)
    if (GameUnit* unit = ref.Get()) engine.DestroyImmediate(&unit->Owner());
}

void SimplePool::ReleaseAll() {
  std::vector<PoolType> types;
  for (const auto& [type, pool] : poolInstance) types.push_back(type);
  for (PoolType type : types) Release(type);
}

void SimplePool::SetTemplateSource(TemplateSource source) { templateSource_ = std::move(source); }

const SimplePool::Pool* SimplePool::GetPool(PoolType type) { return FindPool(type); }

SimplePool::Pool* SimplePool::FindPool(PoolType type) {
  auto it = poolInstance.find(type);
  return it == poolInstance.end() ? nullptr : &it->second;
}

int SimplePool::LiveUnitCount() {
  int count = 0;
  for (const auto& [type, pool] : poolInstance) count += pool.Count();
  return count;
}

void SimplePool::ForgetAll() {
  poolTypes.clear();
  memberInParent.clear();
  root.Reset();
  poolInstance.clear();
  templateSource_ = nullptr;
}

}  // namespace ink
