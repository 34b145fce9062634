#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameServices.h"
#include "app/PersistentManagers.h"
#include "gameplay/GameDrawController.h"
#include "gameplay/LinesDrawer.h"
#include "levels/LevelFile.h"
#include "levels/LevelSceneBuilder.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelManager.h"
#include "support/EngineHarness.h"
#include "support/ShippedLevels.h"

namespace ink::test {

// A real level scene, built from a level description the test writes, with the game's managers around it.
class LevelFixture : public EngineHarness {
 protected:
  LevelFixture() : services_(std::make_unique<GameServices>(engine())) {
    KeyValueStore::DeleteAll();
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
    EXPECT_EQ(PersistentManagers::Create(ShippedLevels::Library()), "");
  }
  ~LevelFixture() override {
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }

  // A flat ground in the middle with one dog on it and no hive unless asked.
  static LevelFile Flat(int points = 100, int strokes = 1, int max3 = 50, int max2 = 20) {
    LevelFile level;
    level.level = 1;
    level.tuning = {strokes, points, 0, max3, max2};
    level.blocks.push_back({{0.0f, -3.5f}, {8.0f, 1.0f}, 0.0f, "grass"});
    level.dogs.push_back({{0.0f, -2.5f}, "beagle", false});
    level.hint.push_back({{-1, 0}, {1, 0}});
    return level;
  }

  // Loads the level as a scene and runs its first frame. By default the level manager names a level without a
  // row (so no tuning row either: the file's values are played).
  void Load(LevelFile level, int levelMapCurrent = 999) {
    level_ = std::move(level);
    if (LevelManager* m = LevelManager::GetInstance()) m->levelMapCurrent = levelMapCurrent;
    engine().Scenes().Register("TestLevel" + std::to_string(++loads_), [this] { LevelSceneBuilder::Build(level_); });
    ASSERT_TRUE(engine().Scenes().LoadImmediately("TestLevel" + std::to_string(loads_)));
    StepFrames(1);
  }

  GameDrawController& Controller() { return *GameDrawController::GetInstance(); }
  LinesDrawer& Drawer() { return *Controller().linesDrawer.Get(); }
  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreenPoint(world); }

  // Draws one stroke through the points, one point a frame, and lifts the finger.
  void Draw(const std::vector<Vec2>& points, bool release = true) {
    for (size_t i = 0; i < points.size(); ++i) {
      if (i == 0) PressAt(Screen(points[i]));
      else MoveTo(Screen(points[i]));
      StepFrames(1);
    }
    if (release) {
      Release(Screen(points.back()));
      StepFrames(1);
    }
  }
  // n points along a horizontal line at height y, `step` apart.
  static std::vector<Vec2> Row(int n, float y, float step = 0.2f, float x0 = -4.0f) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
      float x = x0 + step * static_cast<float>(i % 40);
      float yy = y - 0.3f * static_cast<float>(i / 40);  // wrap into further rows so long strokes stay on screen
      out.push_back({x, yy});
    }
    return out;
  }

 private:
  std::unique_ptr<GameServices> services_;
  LevelFile level_;
  int loads_ = 0;
};

}  // namespace ink::test
