#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "pool/GameUnit.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "support/EngineHarness.h"

namespace ink::test {

// A pooled unit that records its hooks into an optional journal, under its object's name.
class JournalUnit : public GameUnit {
 public:
  Journal* journal = nullptr;
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(Owner().Name() + "." + hook);
  }
};

// Another unit type, to show that typed spawns refuse a unit that is not the asked type.
class OtherUnit : public GameUnit {};

// The registries are process-wide; every test starts and ends with them empty.
class PoolHarness : public EngineHarness {
 protected:
  PoolHarness() { ResetPools(); }
  ~PoolHarness() override { ResetPools(); }

  static void ResetPools() {
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }

  template <class T = JournalUnit>
  T* MakeUnitTemplate(const std::string& name, PoolType type) {
    SceneObject* object = engine().CreateTemplate(name);
    T* unit = object->AddComponent<T>();
    unit->poolType = type;
    return unit;
  }
};

}  // namespace ink::test
