#pragma once

#include <concepts>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Contact2D.h"
#include "platform/engine/Routine.h"

namespace ink {

class Behaviour;
class UiGraphic;

// &T::OnUpdate names Behaviour's own function unless T or a class between them overrides it. An override that
// is not public fails the test too, which counts it as overriding: the safe side.
template <class T>
concept KeepsEmptyUpdate = requires {
  { &T::OnUpdate } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
concept KeepsEmptyContactHooks = requires {
  { &T::OnCollisionEnter } -> std::same_as<void (Behaviour::*)(const Contact2D&)>;
  { &T::OnCollisionExit } -> std::same_as<void (Behaviour::*)(const Contact2D&)>;
  { &T::OnTriggerEnter } -> std::same_as<void (Behaviour::*)(const Contact2D&)>;
  { &T::OnTriggerExit } -> std::same_as<void (Behaviour::*)(const Contact2D&)>;
};

// A component with hooks. The engine calls them in this order (the frame loop in Engine.cpp is the one place
// that dispatches them):
//   OnCreate    once, when the object is first active in the hierarchy (at once for an active object; for a
//               scene or clone being built, after the whole tree exists, in creation order)
//   OnEnable    right after OnCreate, and each time the behaviour becomes enabled and active again
//   OnStart     once, on the first frame phase after it was enabled, before its first OnUpdate. Within one
//               frame, first-frame hooks run by class order (kExecutionOrder, lower first), then by creation.
//               A behaviour created during a frame gets its OnStart and OnUpdate from the next frame on.
//   OnUpdate    every frame while enabled and active, in the same class order
//   OnCollisionEnter/Exit, OnTriggerEnter/Exit
//               after each fixed physics step, with the other object
//   OnAppPause  when the app goes to the background (true) and comes back (false)
//   OnDisable   when it stops being enabled and active, including just before destruction
//   OnDestroy   once, when its object is destroyed (only if OnCreate ran)
// Deactivating the object or destroying it stops every routine the behaviour started.
class Behaviour : public Component {
 public:
  // A class that must start before others declares a lower number.
  static constexpr int kExecutionOrder = 0;

  Behaviour() { behaviour_ = this; }
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), hooks_(other.hooks_) {
    behaviour_ = this;
  }
  ~Behaviour() override = default;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnCollisionEnter(const Contact2D& contact) { (void)contact; }
  virtual void OnCollisionExit(const Contact2D& contact) { (void)contact; }
  virtual void OnTriggerEnter(const Contact2D& contact) { (void)contact; }
  virtual void OnTriggerExit(const Contact2D& contact) { (void)contact; }
  virtual void OnAppPause(bool paused) { (void)paused; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // This behaviour as something a canvas draws, or nullptr: the canvas walks ask it of every behaviour of every
  // node each frame, where a dynamic_cast would climb the class tree of each one that is not.
  virtual UiGraphic* AsUiGraphic() { return nullptr; }

  // False when the class keeps the empty contact hooks: delivery skips it (a stroke's hundred colliders).
  bool HasContactHooks() const { return (hooks_ & kContactHooks) != 0; }

 private:
  friend class SceneGraph;
  friend class SceneObject;

  // Which hooks a class overrides, worked out where it is added (SceneObject::AddComponent); behaviours made
  // any other way count as overriding all of them.
  static constexpr uint8_t kUpdateHook = 1;
  static constexpr uint8_t kContactHooks = 2;
  static constexpr uint8_t kAllHooks = kUpdateHook | kContactHooks;
  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t hooks = 0;
    if constexpr (!KeepsEmptyUpdate<T>) hooks |= kUpdateHook;
    if constexpr (!KeepsEmptyContactHooks<T>) hooks |= kContactHooks;
    return hooks;
  }

  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool enabledState_ = false; // OnEnable ran without a matching OnDisable
  bool started_ = false;      // OnStart has run
  bool startQueued_ = false;
  bool inUpdateList_ = false;
  int order_ = 0;
  uint64_t sequence_ = 0;     // creation order, for ties between equal class orders
  uint8_t hooks_ = kAllHooks;
};

}  // namespace ink
