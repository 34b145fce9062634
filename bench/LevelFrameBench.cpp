#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "app/GameServices.h"
#include "app/PersistentManagers.h"
#include "app/StrokePlayback.h"
#include "gameplay/GameDrawController.h"
#include "levels/LevelLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelManager.h"

namespace {

using namespace ink;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Strokes of the level's full budget: its hint strokes, each carried on back and forth above itself until the
// ink of the stroke is spent.
std::vector<std::vector<Vec2>> FullBudgetStrokes(const LevelFile& level) {
  std::vector<std::vector<Vec2>> strokes;
  for (const std::vector<Vec2>& hint : level.hint) {
    std::vector<Vec2> points = hint;
    for (int lap = 1; static_cast<int>(points.size()) < level.tuning.countDrawPointsMax + 5; ++lap) {
      const float lift = 0.3f * static_cast<float>(lap);
      if (lap % 2 == 1)
        for (auto it = hint.rbegin(); it != hint.rend(); ++it) points.push_back({it->x, it->y + lift});
      else
        for (const Vec2& p : hint) points.push_back({p.x, p.y + lift});
    }
    strokes.push_back(std::move(points));
  }
  return strokes;
}

// The level with the most bees and strokes, as the one that costs the most per frame.
int HardestLevel(const LevelLibrary& library) {
  int best = 1, bestScore = -1;
  for (int n = 1; n <= library.Count(); ++n) {
    const LevelFile* level = library.Find(n);
    const int score = static_cast<int>(level->hives.size()) * level->tuning.countEnemyEachHold * 100 +
                      level->tuning.countDrawLineMax * level->tuning.countDrawPointsMax;
    if (score > bestScore) bestScore = score, best = n;
  }
  return best;
}

void BM_HardestLevelFrame(benchmark::State& state) {
  LevelLibrary library;
  if (!library.Load(std::filesystem::path(INK_DATA_DIR) / "levels").empty()) {
    state.SkipWithError("levels do not load");
    return;
  }
  const int levelNumber = HardestLevel(library);
  const LevelFile& level = *library.Find(levelNumber);
  auto engine = std::make_unique<Engine>();
  GameServices services(*engine);
  library.RegisterScenes(engine->Scenes());
  PersistentManagers::Create();

  // Draws every stroke at full budget and waits until the hives have released all their bees.
  auto setUp = [&] {
    LevelManager::GetInstance()->levelMapCurrent = levelNumber;
    engine->Scenes().LoadImmediately(LevelLibrary::SceneName(levelNumber));
    StrokePlayback playback(FullBudgetStrokes(level));
    while (!playback.Done()) {
      playback.BeforeFrame(*engine);
      engine->Frame();
    }
    for (int i = 0; i < 150; ++i) engine->Frame();
  };
  setUp();
  int64_t frames = 0;
  const uint64_t allocationsBefore = bench::allocations.load();
  uint64_t setUpAllocations = 0;
  double frameSeconds = 0.0;
  for (auto _ : state) {
    GameDrawController* c = GameDrawController::GetInstance();
    if (!c || c->IsPlayOver()) {
      state.PauseTiming();
      const uint64_t before = bench::allocations.load();
      setUp();
      setUpAllocations += bench::allocations.load() - before;
      state.ResumeTiming();
    }
    const auto begin = std::chrono::steady_clock::now();
    engine->Frame();
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ++frames;
  }
  const size_t bees = GameDrawController::GetInstance() ? GameDrawController::GetInstance()->_enemies.size() : 0;
  state.counters["level"] = levelNumber;
  state.counters["bees"] = static_cast<double>(bees);
  state.counters["allocs_per_frame"] = frames ? double(bench::allocations.load() - allocationsBefore - setUpAllocations) / double(frames) : 0;
  // Share of a 60 Hz frame that the simulation of one frame takes, in percent.
  state.counters["budget_percent"] = frames ? 100.0 * (frameSeconds * 1000.0 / double(frames)) / kFrameBudgetMs : 0.0;
  engine.reset();
  SimplePool::ResetForTests();
  ParticlePool::ResetForTests();
}

BENCHMARK(BM_HardestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
