#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "pool/DuplicateRule.h"

namespace ink {

// The one live instance of a long-lived manager. The first manager made takes it and lives across scene loads;
// a later copy (a scene that carries a manager of its own) removes itself, as the class's rule says:
//   static inline SingleInstance<LevelManager> instance_;
//   void LevelManager::OnCreate() { instance_.Take(*this, DuplicateRule::MarkThenDestroyAtOnce); }
template <class T>
class SingleInstance {
 public:
  T* Get() const { return instance_.Get(); }

  // From the creation hook. False for a copy, which is gone (or on its way) by the time this returns.
  bool Take(T& self, DuplicateRule rule) {
    Engine& engine = Engine::Instance();
    if (rule == DuplicateRule::MarkThenDestroyAtOnce) engine.DontDestroyOnLoad(&self.Owner());
    if (instance_ && instance_.Get() != &self) {
      if (rule == DuplicateRule::DestroyAtEndOfFrame) engine.Destroy(&self.Owner());
      else engine.DestroyImmediate(&self.Owner());
      return false;
    }
    instance_ = &self;
    if (rule != DuplicateRule::MarkThenDestroyAtOnce) engine.DontDestroyOnLoad(&self.Owner());
    return true;
  }

  // From the destroy hook: the instance reads empty from then on, for the other hooks of the same teardown too.
  void Release(const T& self) {
    if (instance_.Get() == &self) instance_.Reset();
  }

 private:
  Ref<T> instance_;
};

}  // namespace ink
