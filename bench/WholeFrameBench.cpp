#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "FrameSamples.h"
#include "LevelScenario.h"
#include "PlayedGame.h"
#include "SoftwareRaster.h"
#include "StoreWriteCount.h"
#include "app/StrokePlayback.h"
#include "gameplay/GameDrawController.h"
#include "platform/engine/Engine.h"

namespace {

using namespace ink;
using bench::FrameSamples;
using bench::LevelScenario;
using bench::PlayedGame;
using bench::SoftwareRaster;

// Warm-up plays before the measured ones: at least this many, then until a play allocates no less than the one
// before it (what is left is what every play allocates, not a cache still growing), and at most this many.
constexpr int kMinWarmUpPlays = 2;
constexpr int kMaxWarmUpPlays = 8;
// A play of the hardest level takes about nine seconds of game time; one past this never decided.
constexpr double kLongestPlaySeconds = 120.0;

struct PlayFigures {
  FrameSamples game{1 << 15};   // the game's own share of each frame: the frame less the software rasteriser
  FrameSamples whole{1 << 15};  // each frame as the offscreen renderer takes it, pixel filling included
  FrameSamples raster{1 << 15};
  FrameSamples drawing{1 << 15};  // the game's share of the frames in which the finger is down or between strokes
  FrameSamples saving{256};       // the game's share of the frames in which the store committed a change
  FrameSamples deciding{256};     // the game's share of the deciding frames
  uint64_t allocations = 0;        // the game's, in every timed frame, the deciding one included
  uint64_t rasterAllocations = 0;  // inside SDL's software rasteriser
  uint64_t outcomeAllocations = 0;
  uint64_t frames = 0;
  uint64_t plays = 0;
  uint64_t wins = 0;
  uint64_t storeWrites = 0;
  bool decided = true;
};

// One play, timed frame by frame from the frame in which the finger first touches down to the frame in which the
// countdown decides the level, both included. Answers the game's allocations in those frames.
uint64_t PlayOnce(PlayedGame& game, int level, PlayFigures& figures) {
  LevelScenario& scenario = game.Scenario();
  Engine& engine = scenario.GetEngine();
  const bench::StoreWriteCount writes;
  StrokePlayback playback(LevelScenario::FullBudgetStrokes(*scenario.Library().Find(level)));
  const double until = engine.Time().gameTime + kLongestPlaySeconds;
  uint64_t playAllocations = 0;
  uint64_t committedBefore = 0;
  for (;;) {
    playback.BeforeFrame(engine);
    const uint64_t allocationsBefore = bench::Allocations();
    const uint64_t rasterAllocationsBefore = SoftwareRaster::Allocations();
    const FrameSamples::Clock::duration rasterBefore = SoftwareRaster::Spent();
    const auto begin = FrameSamples::Clock::now();
    {
      const bench::AllocationTrace trace;  // INK_ALLOC_TRACE=1 prints where each counted allocation came from
      engine.Frame();
    }
    const auto spent = FrameSamples::Clock::now() - begin;
    const uint64_t committed = writes.Committed();
    // Read before the samples are stored: their growth is the benchmark's, not the frame's.
    const uint64_t rasterAllocations = SoftwareRaster::Allocations() - rasterAllocationsBefore;
    const uint64_t allocations = bench::Allocations() - allocationsBefore - rasterAllocations;
    const FrameSamples::Clock::duration raster = SoftwareRaster::Spent() - rasterBefore;
    figures.game.Add(spent - raster);
    if (!playback.Done()) figures.drawing.Add(spent - raster);
    if (committed != committedBefore) figures.saving.Add(spent - raster);
    committedBefore = committed;
    figures.whole.Add(spent);
    figures.raster.Add(raster);
    figures.allocations += allocations;
    figures.rasterAllocations += rasterAllocations;
    playAllocations += allocations;
    ++figures.frames;
    if (scenario.PlayOver()) {
      figures.outcomeAllocations += allocations;
      figures.deciding.Add(spent - raster);
      break;
    }
    if (engine.Time().gameTime > until) {
      figures.decided = false;
      break;
    }
  }
  ++figures.plays;
  if (const GameDrawController* controller = GameDrawController::GetInstance(); controller && controller->isWin)
    ++figures.wins;
  figures.storeWrites += writes.Committed();
  return playAllocations;
}

// The hardest level played as the game plays it (PlayedGame: the store open and saving, both ad SDKs filling,
// every frame drawn offscreen with the HUD, the popup manager and its templates), every stroke drawn to its full
// budget, each play replayed as a player replays it. Every frame from the first touch to the outcome is timed.
void BM_WholeFrame(benchmark::State& state) {
  PlayedGame game;
  if (!game.Error().empty()) return state.SkipWithError(game.Error().c_str());
  const int level = game.Scenario().HardestLevel();

  // Warm-up: whole plays until pools, lists and caches have grown to what the busiest play needs and the
  // start-up's one-off work (consent, the SDKs' start, the first ad loads, the analytics set-up) is over.
  game.ArriveAt(level);
  int warmUpPlays = 0;
  for (uint64_t previous = UINT64_MAX; warmUpPlays < kMaxWarmUpPlays; ++warmUpPlays) {
    PlayFigures discarded;
    const uint64_t allocated = PlayOnce(game, level, discarded);
    if (!discarded.decided) return state.SkipWithError("a warm-up play never decided");
    game.Replay();
    if (warmUpPlays + 1 >= kMinWarmUpPlays && allocated >= previous) {
      ++warmUpPlays;
      break;
    }
    previous = allocated;
  }

  PlayFigures figures;
  for (auto _ : state) {
    const double before = figures.game.Sum();
    PlayOnce(game, level, figures);
    if (!figures.decided) {
      state.SkipWithError("a play never decided");
      break;
    }
    state.SetIterationTime((figures.game.Sum() - before) * 1e-6);
    state.PauseTiming();
    game.Replay();
    state.ResumeTiming();
  }
  const double frames = figures.frames ? static_cast<double>(figures.frames) : 1.0;
  state.counters["median_us"] = figures.game.Percentile(0.5);
  state.counters["p99_us"] = figures.game.Percentile(0.99);
  state.counters["max_us"] = figures.game.Max();
  state.counters["allocs_per_frame"] = static_cast<double>(figures.allocations) / frames;
  state.counters["allocs_per_outcome"] =
      figures.plays ? static_cast<double>(figures.outcomeAllocations) / static_cast<double>(figures.plays) : 0.0;
  // Where the worst frames come from: the store's commits (the user properties' save, the progress record), the
  // deciding frame, and the drawing frames (a stroke's points, colliders and mesh growing).
  state.counters["saving_max_us"] = figures.saving.Max();
  state.counters["saving_median_us"] = figures.saving.Percentile(0.5);
  state.counters["deciding_max_us"] = figures.deciding.Max();
  state.counters["drawing_median_us"] = figures.drawing.Percentile(0.5);
  state.counters["drawing_max_us"] = figures.drawing.Max();
  state.counters["with_raster_median_us"] = figures.whole.Percentile(0.5);
  state.counters["with_raster_max_us"] = figures.whole.Max();
  state.counters["raster_median_us"] = figures.raster.Percentile(0.5);
  state.counters["raster_allocs_per_frame"] = static_cast<double>(figures.rasterAllocations) / frames;
  state.counters["frames_per_play"] =
      figures.plays ? static_cast<double>(figures.frames) / static_cast<double>(figures.plays) : 0.0;
  state.counters["win_share"] =
      figures.plays ? static_cast<double>(figures.wins) / static_cast<double>(figures.plays) : 0.0;
  state.counters["store_writes_per_play"] =
      figures.plays ? static_cast<double>(figures.storeWrites) / static_cast<double>(figures.plays) : 0.0;
  state.counters["level"] = level;
  state.counters["warm_up_plays"] = warmUpPlays;
}

// One run of three plays whatever bench/run asks: the software rasteriser makes a play take half a minute here, and
// the figures are the median and the tail of some 1600 frames already.
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3)->Repetitions(1);

}  // namespace
