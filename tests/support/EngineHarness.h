#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/LogCapture.h"
#include "support/Journal.h"

namespace ink::test {

// A headless engine on the manual clock: build a scene, step frames or seconds, feed the pointer, read the log.
class EngineHarness : public ::testing::Test {
 protected:
  explicit EngineHarness(EngineConfig config = {}) : engine_(std::make_unique<Engine>(config)) {}
  ~EngineHarness() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  LogCapture& log() { return log_; }
  // Outlives the engine, so behaviours that record into it may still do so while the engine shuts down.
  Journal& journal() { return journal_; }

  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame();
  }
  // Steps until at least `seconds` of game time have passed.
  void StepSeconds(double seconds) {
    const double until = engine_->Time().gameTime + seconds - 1e-9;
    while (engine_->Time().gameTime < until) engine_->Frame();
  }
  double Now() const { return engine_->Time().gameTime; }

  SceneObject* Create(const std::string& name, Transform* parent = nullptr) {
    return engine_->CreateObject(name, parent);
  }

  void PressAt(Vec2 p) { engine_->Pointer().PushDown(p); }
  void MoveTo(Vec2 p) { engine_->Pointer().PushMove(p); }
  void Release(Vec2 p) { engine_->Pointer().PushUp(p); }

 private:
  LogCapture log_;  // attached before the engine logs anything, detached after it is gone
  Journal journal_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace ink::test
