#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Contact2D.h"
#include "platform/engine/Routine.h"

namespace ink {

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

  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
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

 private:
  friend class SceneGraph;
  friend class SceneObject;
  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool enabledState_ = false; // OnEnable ran without a matching OnDisable
  bool started_ = false;      // OnStart has run
  bool startQueued_ = false;
  bool inUpdateList_ = false;
  int order_ = 0;
  uint64_t sequence_ = 0;     // creation order, for ties between equal class orders
};

}  // namespace ink
