/*
 * Runs the game one frame at a time: Frame reads the clock, then drives systems, behaviour hooks,
 * routines and tasks in a fixed order over shared time state. Systems register by pointer and are
 * called through ForEachSystem, which copes with the list changing during a call. The constructor
 * publishes the instance, and the destructor withdraws it only after objects and routines are
 * gone.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/RealClock.h"

namespace ink {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr double kStepEpsilon = 1e-7;
}  // namespace

Engine* Engine::instance_ = nullptr;

Engine::Engine(const EngineConfig& config)
    : config_(config),
      clock_(config.manualClock ? std::unique_ptr<Clock>(new ManualClock) : std::unique_ptr<Clock>(new RealClock)),
      graph_(routines_),
      scenes_(graph_),
      random_(config.seed) {
  assert(instance_ == nullptr && "one engine per process");
  instance_ = this;
  time_.targetFrameRate = config.targetFrameRate > 0 ? config.targetFrameRate : 60;
  time_.fixedDeltaTime = config.fixedDeltaTime;
  systems_.reserve(16);
  scenes_.onSceneUnloaded = [this] {
    ForEachSystem([](EngineSystem& s) { s.OnSceneUnloaded(); });
  };
  lastClock_ = clock_->NowSeconds();
}

Engine::~Engine() {
  // Objects first (their OnDestroy may still reach the engine), then routines and tasks.
  graph_.DestroyAll();
  routines_.StopEverything();
  instance_ = nullptr;
}

Engine& Engine::Instance() {
  assert(instance_ != nullptr && "no engine");
  return *instance_;
}

// Zero and negative rates are ignored, since Frame divides by this value to step the manual clock.
void Engine::SetTargetFrameRate(int framesPerSecond) {
  if (framesPerSecond > 0) time_.targetFrameRate = framesPerSecond;
}

// The small addition keeps a product that rounding left just under 50 from being floored to 49.
int64_t Engine::NowMs() const { return static_cast<int64_t>(std::floor(time_.realTime * 1000.0 + 1e-6)); }

void Engine::Frame() {
  // 1. Clock.
  if (clock_->IsManual()) clock_->Advance(1.0 / time_.targetFrameRate);
  const double now = clock_->NowSeconds();
  // With maxDeltaTime at 0.1, a 0.5 s stall counts as 0.1, and a clock that steps back counts as
  // zero. The excess is dropped, because lastClock_ still moves to now.
  const double dt = std::clamp(now - lastClock_, 0.0, static_cast<double>(config_.maxDeltaTime));
  lastClock_ = now;
  ++time_.frameCount;
  time_.deltaTime = static_cast<float>(dt);
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.gameTime += dt;
  time_.realTime = now;
  Log::SetFrame(time_.frameCount);
  routines_.SetClock(time_.frameCount, time_.gameTime);
  scenes_.SetFrame(time_.frameCount);

  // 2. Input.
  pointer_.BeginFrame();
  ForEachSystem([](EngineSystem& s) { s.OnInput(); });

  // 3. Fixed steps.
  fixedAccumulator_ += dt;
  int steps = 0;
  // The epsilon absorbs rounding: 1/60 as a double is slightly less than the default float 1/60,
  // so a plain comparison would run no step on the first 60 Hz frame.
  while (fixedAccumulator_ + kStepEpsilon >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    ForEachSystem([this](EngineSystem& s) { s.OnFixedStep(time_.fixedDeltaTime); });
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
  }
  // At the cap, at most one step of backlog carries over, so a slow frame does not load the
  // following ones with ever more steps.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);
  // A step let through by the epsilon leaves a tiny negative rest, which would otherwise add up
  // over many frames until a step is missed.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;

  // 4, 5. Behaviour hooks.
  graph_.RunFirstFrameHooks();
  graph_.RunUpdateHooks();

  // 6. Routines.
  routines_.ResumeFrame(time_.frameCount, time_.gameTime);

  // 7. Tweens.
  ForEachSystem([this](EngineSystem& s) { s.OnLateFrame(time_.deltaTime); });

  // 8. Tasks.
  tasks_.RunDue(NowMs());

  // 9. Drawing.
  ForEachSystem([](EngineSystem& s) { s.OnDraw(); });

  // 10. End-of-frame routines.
  routines_.ResumeEndOfFrame();

  // 11. Destroys, then scene loads (which free the old scene's memory themselves).
  graph_.FinishFrame();
  if (scenes_.HasPendingLoad()) {
    scenes_.ProcessLoads();
    graph_.FinishFrame();
  }
}

void Engine::SetAppPaused(bool paused) {
  // Repeated calls with the same state stop here, so systems and behaviours hear only changes.
  if (paused == paused_) return;
  paused_ = paused;
  ForEachSystem([paused](EngineSystem& s) { s.OnAppPause(paused); });
  graph_.BroadcastAppPause(paused);
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) { return graph_.Create(std::move(name), parent); }

SceneObject* Engine::CreateTemplate(std::string name, Transform* parent) {
  return graph_.CreateTemplate(std::move(name), parent);
}

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
  return graph_.Clone(original, parent);
}

// Searches depth first, and an inactive object hides its whole subtree. Children are pushed in
// order and popped from the back, so among siblings sharing a name the last one is found.
SceneObject* Engine::FindByName(const std::string& name) const {
  std::vector<SceneObject*> stack;
  for (SceneObject* root : graph_.Roots())
    if (!root->IsTemplate()) stack.push_back(root);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (o->Name() == name) return o;
    for (Transform* child : o->transform().Children()) stack.push_back(&child->Owner());
  }
  return nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  // A system may leave while the frame is calling the systems: leave a gap and close it afterwards.
  std::replace(systems_.begin(), systems_.end(), system, static_cast<EngineSystem*>(nullptr));
  if (systemsDepth_ == 0) CompactSystems();
}

void Engine::CompactSystems() {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
}

}  // namespace ink
