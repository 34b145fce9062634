#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ink {

// Gives a behaviour type one instance, found in the scene or made on first use:
//   class EnemySpawner : public Singleton<EnemySpawner> { ... };
template <class T>
class Singleton : public Behaviour {
 public:
  static T* Instance() {
    if (!instance) {
      Engine& engine = Engine::Instance();
      if (T* found = engine.FindObjectOfType<T>()) {
        instance = found;
      } else {
        // A T that asks for Instance() from its own creation hook finds itself, being attached by then.
        instance = engine.CreateObject(TypeName())->template AddComponent<T>();
      }
    }
    return instance.Get();
  }

  // Callable on an instance too, as `spawner->Reset()`.
  static void Reset() { instance.Reset(); }
  static bool Exists() { return static_cast<bool>(instance); }

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = default;
  ~Singleton() override = default;

 private:
  // The unqualified class name, e.g. "EnemySpawner" for ink::EnemySpawner.
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const size_t templateArgs = name.find('<');
    const size_t scope = name.rfind("::", templateArgs);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
  }

  static inline Ref<T> instance;
};

}  // namespace ink
