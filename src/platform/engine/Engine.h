#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/RandomGenerator.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/TimeState.h"
#include "platform/input/PointerInput.h"

namespace ink {

// The one engine of the process: the frame loop and everything it drives.
//
// One frame, in this order (Frame() is the one place that says so):
//   1. the clock advances (the manual clock by one step of 1/targetFrameRate)
//   2. input: pointer events since the last frame; systems' OnInput
//   3. the fixed physics steps that are due (systems' OnFixedStep; contacts are reported after each step)
//   4. first-frame hooks of behaviours that have not had them (OnStart)
//   5. every-frame hooks (OnUpdate)
//   6. routines waiting for the next frame, for a game-time wait that has expired, or for a condition
//   7. tweens (systems' OnLateFrame)
//   8. task continuations that are due, then work posted from worker threads
//   9. drawing (systems' OnDraw)
//  10. routines waiting for the end of the frame
//  11. end-of-frame destroys, then scene loads that are due
class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static bool Exists() { return instance_ != nullptr; }

  void Frame();
  void SetAppPaused(bool paused);
  bool AppPaused() const { return paused_; }

  // Objects.
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  SceneObject* CreateTemplate(std::string name, Transform* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  void Destroy(SceneObject* object) { graph_.Destroy(object); }
  void DestroyImmediate(SceneObject* object) { graph_.DestroyImmediate(object); }
  void DontDestroyOnLoad(SceneObject* object) { graph_.MarkPersistent(object); }
  SceneObject* FindByName(const std::string& name) const;

  // The first live component of type T, depth first over the roots (those that survive loads included).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (SceneObject* root : graph_.Roots()) {
      if (root->IsTemplate() || !root->IsAlive()) continue;
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (SceneObject* root : graph_.Roots())
      if (!root->IsTemplate() && root->IsAlive()) Collect(*root, out, includeInactive);
  }

  // Systems take part in the frame; they are not owned.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  SceneGraph& Graph() { return graph_; }
  SceneManager& Scenes() { return scenes_; }
  RoutineScheduler& Routines() { return routines_; }
  TaskScheduler& Tasks() { return tasks_; }
  RandomGenerator& Rng() { return random_; }
  PointerInput& Pointer() { return pointer_; }
  const TimeState& Time() const { return time_; }
  const EngineConfig& Config() const { return config_; }
  Clock& GetClock() { return *clock_; }
  void SetTargetFrameRate(int framesPerSecond);

 private:
  template <class T>
  static void Collect(SceneObject& object, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !object.ActiveInHierarchy()) return;
    object.GetComponents(out);
    for (Transform* child : object.transform().Children()) Collect(child->Owner(), out, includeInactive);
  }
  int64_t NowMs() const;
  // Calls every system; systems added meanwhile join at the end, removed ones are skipped.
  template <class F>
  void ForEachSystem(F&& call) {
    ++systemsDepth_;
    for (size_t i = 0; i < systems_.size(); ++i)
      if (EngineSystem* s = systems_[i]) call(*s);
    if (--systemsDepth_ == 0) CompactSystems();
  }
  void CompactSystems();

  static Engine* instance_;
  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  // Declared in dependency order: the graph and the schedulers go after the systems that point at them.
  RoutineScheduler routines_;
  TaskScheduler tasks_;
  SceneGraph graph_;
  SceneManager scenes_;
  RandomGenerator random_;
  PointerInput pointer_;
  TimeState time_;
  std::vector<EngineSystem*> systems_;
  double lastClock_ = 0.0;
  double fixedAccumulator_ = 0.0;
  bool paused_ = false;
  int systemsDepth_ = 0;
};

}  // namespace ink
