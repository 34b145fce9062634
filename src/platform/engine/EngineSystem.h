#pragma once

namespace ink {

// A platform layer that takes part in the frame (input, physics, tweens, drawing). Systems are called in the
// order they were added; see Engine::Frame for where each hook falls.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(float dt) { (void)dt; }
  virtual void OnLateFrame(float dt) { (void)dt; }  // tweens
  virtual void OnDraw() {}
  virtual void OnSceneUnloaded() {}
  virtual void OnAppPause(bool paused) { (void)paused; }
};

}  // namespace ink
