#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrameSamples.h"
#include "LevelScenario.h"
#include "ScalingLevel.h"
#include "app/StrokePlayback.h"
#include "gameplay/GameDrawController.h"
#include "gameplay/LinesDrawer.h"
#include "gameplay/LinesGame.h"
#include "levels/LevelSceneBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationSurface.h"
#include "progress/LevelDataLimits.h"
#include "progress/LevelManager.h"

namespace {

using namespace ink;
using bench::FrameSamples;
using bench::LevelScenario;
using bench::ScalingLevel;

// Longer than any hive takes to release its bees.
constexpr double kReleaseSeconds = 4.0;

// One synthetic level in the scenario's engine: loaded, drawn to its budget, and played on until every bee is out.
class ScalingPlay {
 public:
  ScalingPlay(LevelScenario& scenario, LevelFile level) : engine_(scenario.GetEngine()), level_(std::move(level)) {
    engine_.Scenes().Register(kScene, [this] { LevelSceneBuilder::Build(level_); });
    strokes_ = ScalingLevel::Strokes(level_);
  }

  void SetUp(LevelScenario& scenario) {
    if (LevelManager* levels = LevelManager::GetInstance()) levels->levelMapCurrent = level_.level;
    engine_.Scenes().LoadImmediately(kScene);
    StrokePlayback playback(strokes_);
    while (!playback.Done()) {
      playback.BeforeFrame(engine_);
      engine_.Frame();
    }
    const size_t all = level_.hives.size() * static_cast<size_t>(level_.tuning.countEnemyEachHold);
    const double until = engine_.Time().gameTime + kReleaseSeconds;
    while (scenario.BeeCount() < all && !scenario.PlayOver() && engine_.Time().gameTime < until) engine_.Frame();
  }

  // Points of ink the strokes hold.
  int InkPoints() const {
    const GameDrawController* c = GameDrawController::GetInstance();
    const LinesDrawer* drawer = c ? c->linesDrawer.Get() : nullptr;
    int points = 0;
    if (drawer)
      for (const Ref<LinesGame>& line : drawer->listLine)
        if (const LinesGame* l = line.Get()) points += l->pointsCount;
    return points;
  }

 private:
  static constexpr const char* kScene = "ScalingLevel";
  Engine& engine_;
  LevelFile level_;
  std::vector<std::vector<Vec2>> strokes_;
};

// Frame cost against the number of bees, boxes and points of ink, on a level built like the hardest one (see
// ScalingLevel): every frame timed on its own from the moment every bee is out until the countdown decides, then
// the play set up again. Simulation only, as the hardest level's frame. Arguments: bees, boxes, points per stroke.
void BM_ScalingFrame(benchmark::State& state) {
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  const LevelFile* hardest = scenario.Library().Find(scenario.HardestLevel());
  const int bees = static_cast<int>(state.range(0));
  const int boxes = static_cast<int>(state.range(1));
  const int points = static_cast<int>(state.range(2));
  ScalingPlay play(scenario, ScalingLevel::Make(*hardest, bees, boxes, points));
  Engine& engine = scenario.GetEngine();
  play.SetUp(scenario);
  // One play first, so that pools and Box2D's blocks have grown before frames are timed.
  while (!scenario.PlayOver()) engine.Frame();
  play.SetUp(scenario);

  FrameSamples samples(1 << 14);
  size_t fewestBees = scenario.BeeCount();
  int fewestPoints = play.InkPoints();
  for (auto _ : state) {
    if (scenario.PlayOver()) {
      state.PauseTiming();
      play.SetUp(scenario);
      fewestBees = std::min(fewestBees, scenario.BeeCount());
      fewestPoints = std::min(fewestPoints, play.InkPoints());
      state.ResumeTiming();
    }
    const auto begin = FrameSamples::Clock::now();
    engine.Frame();
    samples.Add(FrameSamples::Clock::now() - begin);
  }
  const NavigationSurface* surface = NavigationSurface::Current();
  state.counters["median_us"] = samples.Percentile(0.5);
  state.counters["p99_us"] = samples.Percentile(0.99);
  state.counters["bees"] = static_cast<double>(fewestBees);
  state.counters["boxes"] = boxes;
  state.counters["ink_points"] = fewestPoints;
  state.counters["crowd_agents"] = surface ? surface->AgentCount() : 0;
}

// Bees from none (the cost of everything else) to 400, with the hardest level's ink and no boxes.
void BeeSeries(benchmark::internal::Benchmark* b) {
  for (int bees : {0, 20, 50, 100, 150, 200, 300, 400}) b->Args({bees, 0, 24});
}
// Boxes from 20 to 200, with 20 bees and the hardest level's ink.
void BoxSeries(benchmark::internal::Benchmark* b) {
  for (int boxes : {20, 50, 100, 150, 200}) b->Args({20, boxes, 24});
}
// The longest stroke from the hardest level's budget up to the most a level file may ask for, with 20 bees.
void InkSeries(benchmark::internal::Benchmark* b) {
  for (int points : {24, 100, 250, 500, LevelDataLimits::maxDrawPointsMax}) b->Args({20, 0, points});
}

BENCHMARK(BM_ScalingFrame)->Name("BM_ScalingBees")->ArgNames({"bees", "boxes", "points"})->Apply(BeeSeries)
    ->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ScalingFrame)->Name("BM_ScalingBoxes")->ArgNames({"bees", "boxes", "points"})->Apply(BoxSeries)
    ->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ScalingFrame)->Name("BM_ScalingInk")->ArgNames({"bees", "boxes", "points"})->Apply(InkSeries)
    ->Unit(benchmark::kMicrosecond)->MinTime(0.3);

}  // namespace
