/*
 * Measures navigation at two points: the bake when a level loads, run in a full LevelScenario, and
 * the crowd update, run in a bare engine that holds just a surface and its agents. The bake
 * figures come from the surface's own timer, while the benchmark's time spans the whole first
 * frame. The crowd run settles for 120 frames before it samples, so that first plans and the bake
 * stay out of its figures.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "FrameSamples.h"
#include "LevelScenario.h"
#include "art/BeeArt.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSurface.h"

namespace {

using namespace ink;
using bench::FrameSamples;
using bench::LevelScenario;

// The bake at level load, for every level in turn: the median level and the slowest one.
void BM_NavigationBake(benchmark::State& state) {
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  Engine& engine = scenario.GetEngine();
  std::vector<double> bakes;
  bakes.reserve(1024);
  int level = 0;
  for (auto _ : state) {
    // Levels count from 1: with 50 of them, 0 becomes 1, 49 becomes 50, and 50 wraps round to 1.
    level = level % scenario.Library().Count() + 1;
    state.PauseTiming();
    scenario.Load(level);
    state.ResumeTiming();
    engine.Frame();  // the surface bakes on its first frame
    NavigationSurface* surface = NavigationSurface::Current();
    if (!surface || !surface->IsBaked()) {
      state.SkipWithError("the level's surface did not bake");
      break;
    }
    bakes.push_back(surface->LastBakeMilliseconds());
  }
  std::sort(bakes.begin(), bakes.end());
  state.counters["bake_ms_median"] = bakes.empty() ? 0.0 : bakes[bakes.size() / 2];
  state.counters["bake_ms_max"] = bakes.empty() ? 0.0 : bakes.back();
  // Levels baked at least once: 200 bakes over 50 levels report 50, but over 300 levels they
  // report 200.
  state.counters["levels"] = static_cast<double>(std::min<size_t>(bakes.size(), scenario.Library().Count()));
}

// One crowd update of 30 bees on the hardest level's surface, alone in an engine: each bee heads for one of two
// dogs and switches every second, so paths are planned again all the time.
void BM_CrowdUpdateThirtyBees(benchmark::State& state) {
  constexpr int kBees = 30;
  LevelLibrary library;
  if (!library.Load(std::filesystem::path(INK_DATA_DIR) / "levels").empty())
    return state.SkipWithError("levels do not load");
  const LevelFile* level = library.Find(LevelScenario::HardestIn(library));
  Engine engine;
  const float halfHeight = level->orthographicSize;
  // Half the view's width follows from the screen's shape: a half height of 5 on a 1080 by 1920
  // screen gives 2.8125.
  const float halfWidth = halfHeight * float(engine.Config().screenWidth) / float(engine.Config().screenHeight);
  auto* surface = engine.CreateObject("NavigationSurface")->AddComponent<NavigationSurface>();
  // Bounds, agent radius and obstacles must all be set before the first engine.Frame(), because
  // the surface bakes in it.
  surface->SetBounds({-halfWidth + 0.2f, -halfHeight + 0.2f}, {halfWidth - 0.2f, halfHeight - 0.2f});
  surface->agentRadius = BeeArt::kRadius;
  for (const LevelFile::Block& b : level->blocks) surface->AddObstacle(NavShape::Box(b.position, b.size, b.angle));
  const Vec2 targets[2] = {{-halfWidth * 0.6f, -halfHeight * 0.5f}, {halfWidth * 0.6f, halfHeight * 0.3f}};
  std::vector<NavAgent*> bees;
  for (int i = 0; i < kBees; ++i) {
    SceneObject* o = engine.CreateObject("Bee");
    // Six bees to a row, five rows down from the top left. Bee 7 is in column 1 of row 1: 1.1 from
    // the left edge and 1.6 below the top.
    o->transform().SetPosition({-halfWidth + 0.5f + float(i % 6) * 0.6f, halfHeight - 1.0f - float(i / 6) * 0.6f});
    auto* agent = o->AddComponent<NavAgent>();
    agent->speed = 2.6f;
    agent->acceleration = 7.0f;
    agent->stoppingDistance = 0.05f;
    agent->radius = BeeArt::kRadius;
    bees.push_back(agent);
  }
  auto steer = [&](int64_t frame) {
    // Neighbouring bees head for opposite targets, and all swap every 60 frames: bee 0 has target
    // 0 up to frame 59 and target 1 from frame 60.
    for (size_t i = 0; i < bees.size(); ++i) bees[i]->SetDestination(targets[(i + size_t(frame / 60)) % 2]);
  };
  // The count runs on from the warm-up into the measured loop, so the swaps keep their rhythm. 120
  // warm-up frames send each bee to both targets.
  int64_t frame = 0;
  for (; frame < 120; ++frame) {
    steer(frame);
    engine.Frame();
  }
  FrameSamples samples;
  uint64_t allocations = 0;
  for (auto _ : state) {
    // Steering comes before the counter and the clock are read, so setting destinations is in
    // neither the samples nor allocs_per_frame, though Google Benchmark's own time includes it.
    steer(frame++);
    const uint64_t before = bench::Allocations();
    const auto begin = FrameSamples::Clock::now();
    engine.Frame();
    samples.Add(FrameSamples::Clock::now() - begin);
    allocations += bench::Allocations() - before;
  }
  state.counters["median_us"] = samples.Percentile(0.5);
  state.counters["p99_us"] = samples.Percentile(0.99);
  state.counters["agents"] = surface->AgentCount();
  state.counters["allocs_per_frame"] = samples.Count() ? double(allocations) / double(samples.Count()) : 0.0;
}

BENCHMARK(BM_NavigationBake)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CrowdUpdateThirtyBees)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
