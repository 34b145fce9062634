#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FrameSamples.h"
#include "LevelScenario.h"
#include "PlayedGame.h"
#include "app/LevelSimulation.h"
#include "app/StrokePlayback.h"
#include "gameplay/LinesDrawer.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace {

// A player looks at an ad view this long before closing it (the collapsible banner a level opens with: the banner
// under it arrives a second after it opens).
constexpr double kAdViewingSeconds = 2.0;
// Before steady play is measured: plays in a row that allocate nothing, and the most plays allowed for that.
constexpr int kCleanWarmUpPlays = 3;
constexpr int kMaxWarmUpPlays = 12;

using namespace ink;
using bench::FrameSamples;
using bench::LevelScenario;
using bench::PlayedGame;

void ReportSamples(benchmark::State& state, const FrameSamples& samples) {
  state.counters["median_us"] = samples.Percentile(0.5);
  state.counters["p99_us"] = samples.Percentile(0.99);
  state.counters["max_us"] = samples.Max();
}

// One frame of the hardest level, simulation only (physics, navigation, behaviours; no renderer), every stroke
// at full budget and every bee in flight. allocs_per_frame counts every heap allocation of those frames, but for
// the one in which the countdown decides the level (allocs_per_outcome).
void BM_HardestLevelFrame(benchmark::State& state) {
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  const int level = scenario.HardestLevel();
  Engine& engine = scenario.GetEngine();
  // Steady state: whole plays first until several in a row need no new memory in their play frames, so that
  // pools, lists and caches (Box2D's blocks, routine frames) have grown to what the busiest play needs: plays
  // differ with the random numbers, and one with more bees in contact at once takes another block.
  int warmUpPlays = 0;
  for (int cleanInARow = 0; cleanInARow < kCleanWarmUpPlays && warmUpPlays < kMaxWarmUpPlays; ++warmUpPlays) {
    scenario.SetUpBusy(level);
    bool grew = false;
    while (!scenario.PlayOver()) {
      const uint64_t before = bench::Allocations();
      engine.Frame();
      if (!scenario.PlayOver() && bench::Allocations() != before) grew = true;
    }
    cleanInARow = grew ? 0 : cleanInARow + 1;
  }
  scenario.SetUpBusy(level);

  FrameSamples samples;
  uint64_t allocations = 0, outcomeAllocations = 0;
  int64_t playFrames = 0, outcomes = 0;
  size_t bees = scenario.BeeCount();
  for (auto _ : state) {
    if (scenario.PlayOver()) {
      state.PauseTiming();
      scenario.SetUpBusy(level);
      bees = std::min(bees, scenario.BeeCount());
      state.ResumeTiming();
    }
    const uint64_t before = bench::Allocations();
    const auto begin = FrameSamples::Clock::now();
    {
      const bench::AllocationTrace trace;  // INK_ALLOC_TRACE=1 prints where each counted allocation came from
      engine.Frame();
    }
    const auto end = FrameSamples::Clock::now();
    // Read before the sample is stored: the samples' own growth is the benchmark's, not the frame's.
    const uint64_t frameAllocations = bench::Allocations() - before;
    samples.Add(end - begin);
    // The frame that decides the level saves progress and sends its analytics: once a play, not steady state.
    if (scenario.PlayOver()) {
      outcomeAllocations += frameAllocations;
      ++outcomes;
    } else {
      allocations += frameAllocations;
      ++playFrames;
    }
  }
  ReportSamples(state, samples);
  state.counters["level"] = level;
  state.counters["bees"] = static_cast<double>(bees);
  state.counters["allocs_per_frame"] = playFrames ? double(allocations) / double(playFrames) : 0.0;
  state.counters["allocs_per_outcome"] = outcomes ? double(outcomeAllocations) / double(outcomes) : 0.0;
  state.counters["warm_up_plays"] = warmUpPlays;
}

// The frame in which the longest stroke the levels allow ends and becomes a body (the last stroke of the level,
// so the same frame also wakes the dogs and starts the hives): the slower of that frame and the next one.
void BM_StrokeEndFrame(benchmark::State& state) {
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  const int level = scenario.LongestStrokeLevel();
  Engine& engine = scenario.GetEngine();
  std::vector<std::vector<Vec2>> strokes = LevelScenario::FullBudgetStrokes(*scenario.Library().Find(level));
  std::vector<std::vector<Vec2>> allButLast(strokes.begin(), strokes.end() - 1);
  const std::vector<std::vector<Vec2>> last{strokes.back()};

  FrameSamples samples(256);
  for (auto _ : state) {
    state.PauseTiming();
    scenario.Load(level);
    engine.Frame();  // the level's first frame gives the drawer its stroke count
    scenario.Draw(allButLast);
    std::vector<LinesDrawer*> drawers;
    engine.FindObjectsOfType(drawers);
    LinesDrawer* drawer = drawers.empty() ? nullptr : drawers.front();
    if (!drawer) {
      state.ResumeTiming();
      state.SkipWithError("the level has no line drawer");
      break;
    }
    StrokePlayback playback(last);
    state.ResumeTiming();
    // Only the frame in which the stroke count drops is the one measured.
    bool ended = false;
    while (!playback.Done() && !ended) {
      playback.BeforeFrame(engine);
      const int strokesBefore = drawer->_countDrawLine;
      const auto begin = FrameSamples::Clock::now();
      engine.Frame();
      const auto spent = FrameSamples::Clock::now() - begin;
      if (drawer->_countDrawLine < strokesBefore) {
        // Physics builds the body at the start of the next frame, so that frame counts as much as this one.
        playback.BeforeFrame(engine);
        const auto nextBegin = FrameSamples::Clock::now();
        engine.Frame();
        const auto worst = std::max(spent, FrameSamples::Clock::now() - nextBegin);
        samples.Add(worst);
        state.SetIterationTime(std::chrono::duration<double>(worst).count());
        ended = true;
      }
    }
    if (!ended) {
      state.SkipWithError("the stroke never ended");
      break;
    }
    // The finger is still down when the budget ends a stroke; lift it, or the next press would not count.
    state.PauseTiming();
    while (!playback.Done()) {
      playback.BeforeFrame(engine);
      engine.Frame();
    }
    state.ResumeTiming();
  }
  ReportSamples(state, samples);
  state.counters["level"] = level;
  state.counters["points"] = static_cast<double>(scenario.Library().Find(level)->tuning.countDrawPointsMax);
}

// A whole level headless as verify-levels plays it (its hint strokes, the countdown, the outcome); the
// counter is game time over wall time.
void BM_WholeLevelHeadless(benchmark::State& state) {
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  const int level = scenario.HardestLevel();
  Engine& engine = scenario.GetEngine();
  double gameSeconds = 0.0, wallSeconds = 0.0;
  int wins = 0, plays = 0;
  for (auto _ : state) {
    engine.Rng().Seed(static_cast<uint64_t>(plays + 1));
    const double startGame = engine.Time().gameTime;
    const auto begin = FrameSamples::Clock::now();
    const LevelSimulation::Outcome outcome = LevelSimulation::Run(engine, level, scenario.Library().Find(level)->hint);
    wallSeconds += std::chrono::duration<double>(FrameSamples::Clock::now() - begin).count();
    gameSeconds += engine.Time().gameTime - startGame;
    wins += outcome.win ? 1 : 0;
    ++plays;
  }
  state.counters["level"] = level;
  state.counters["realtime_ratio"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["game_seconds_per_play"] = plays ? gameSeconds / plays : 0.0;
  state.counters["win_share"] = plays ? double(wins) / plays : 0.0;
}

// The hardest level drawn as a player meets it, into the software renderer that screenshots use (its frame times
// say nothing about a GPU): PlayedGame with the "fill" profile, so the ad formats a level opens with are drawn
// over it (the collapsible banner, open for a while and then collapsed to a banner; after the outcome the win
// popup and the ads between plays), then every stroke at full budget and every bee out, which is the busy
// frame. The draw calls that reach SDL per frame, the UI's included, with the vertices and indices they carry:
// the most in any frame stepped (`draw_calls_max`), and in the busy frames alone (`busy_draw_calls_max`).
void BM_BusyFrameDraw(benchmark::State& state) {
  PlayedGame game;
  if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
  LevelScenario& scenario = game.Scenario();
  const int level = scenario.HardestLevel();
  Engine& engine = scenario.GetEngine();
  const Renderer* renderer = RenderSystem::Current() ? RenderSystem::Current()->GetRenderer() : nullptr;
  if (!renderer) return state.SkipWithError("the render system has no renderer");

  std::vector<int> calls, vertices, indices, busyCalls;
  calls.reserve(1 << 14);
  vertices.reserve(1 << 14);
  indices.reserve(1 << 14);
  busyCalls.reserve(1 << 14);
  auto record = [&](std::vector<int>* busy) {
    const DrawStats& drawn = renderer->Calls().LastFrame();
    calls.push_back(drawn.calls);
    vertices.push_back(drawn.vertices);
    indices.push_back(drawn.indices);
    if (busy) busy->push_back(drawn.calls);
  };
  scenario.AfterEveryFrame([&] { record(nullptr); });
  game.SetAdViewingSeconds(kAdViewingSeconds);
  const std::vector<std::vector<Vec2>> strokes = LevelScenario::FullBudgetStrokes(*scenario.Library().Find(level));
  auto setUpBusy = [&](bool replay) {
    if (replay) game.Replay();
    else game.ArriveAt(level);
    scenario.Draw(strokes);
    scenario.WaitForAllBees(10.0);
  };
  setUpBusy(false);

  FrameSamples samples;
  uint64_t allocations = 0;
  int64_t playFrames = 0;
  for (auto _ : state) {
    if (scenario.PlayOver()) {
      state.PauseTiming();
      setUpBusy(true);
      state.ResumeTiming();
    }
    const uint64_t before = bench::NewAllocations();
    const auto begin = FrameSamples::Clock::now();
    engine.Frame();
    const auto end = FrameSamples::Clock::now();
    const uint64_t frameAllocations = bench::NewAllocations() - before;
    samples.Add(end - begin);
    if (!scenario.PlayOver()) {
      allocations += frameAllocations;
      ++playFrames;
    }
    record(&busyCalls);
  }
  // The play to its outcome, the win popup and the ads between plays, up to the next arrival: drawn over the
  // level too, and not reached by the busy frames alone.
  while (!scenario.PlayOver()) scenario.Step();
  game.Replay();
  scenario.AfterEveryFrame({});
  ReportSamples(state, samples);
  state.counters["level"] = level;
  auto report = [&state](std::vector<int>& perFrame, const std::string& name) {
    std::sort(perFrame.begin(), perFrame.end());
    state.counters[name + "_median"] = perFrame.empty() ? 0 : perFrame[perFrame.size() / 2];
    state.counters[name + "_max"] = perFrame.empty() ? 0 : perFrame.back();
  };
  report(calls, "draw_calls");
  report(vertices, "vertices");
  report(indices, "indices");
  report(busyCalls, "busy_draw_calls");
  state.counters["frames_drawn"] = static_cast<double>(calls.size());
  // Through operator new only: SDL's software renderer allocates for every triangle it fills, which a window's
  // GPU renderer does not, so the C allocator is left out here.
  state.counters["new_allocs_per_frame"] = playFrames ? double(allocations) / double(playFrames) : 0.0;
}

BENCHMARK(BM_HardestLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_StrokeEndFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BusyFrameDraw)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
