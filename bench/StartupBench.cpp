#include <benchmark/benchmark.h>

#include <filesystem>

#include "FrameSamples.h"
#include "LevelScenario.h"
#include "platform/engine/Engine.h"
#include "ui/home/HomeScene.h"

namespace {

using namespace ink;
using bench::FrameSamples;
using bench::LevelScenario;

// The game's own share of reaching the home screen, without a window: the scene built and its first frame run.
void BM_HomeSceneLoad(benchmark::State& state) {
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  Engine& engine = scenario.GetEngine();
  FrameSamples samples(256);
  for (auto _ : state) {
    const auto begin = FrameSamples::Clock::now();
    if (!engine.Scenes().LoadImmediately(HomeScene::kName)) {
      state.SkipWithError("the home scene does not build");
      break;
    }
    engine.Frame();
    samples.Add(FrameSamples::Clock::now() - begin);
  }
  state.counters["median_us"] = samples.Percentile(0.5);
}

// Reading and checking the hundred level files, which every start does before the first frame.
void BM_LevelLibraryLoad(benchmark::State& state) {
  FrameSamples samples(256);
  for (auto _ : state) {
    LevelLibrary library;
    const auto begin = FrameSamples::Clock::now();
    const std::string error = library.Load(std::filesystem::path(INK_DATA_DIR) / "levels");
    samples.Add(FrameSamples::Clock::now() - begin);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.counters["median_us"] = samples.Percentile(0.5);
}

BENCHMARK(BM_HomeSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_LevelLibraryLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
