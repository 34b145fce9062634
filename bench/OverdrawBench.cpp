#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "FrameSamples.h"
#include "LevelScenario.h"
#include "SubmissionLog.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace {

using namespace ink;
using bench::FrameSamples;
using bench::LevelScenario;
using bench::SubmissionLog;

// The pixels the busy frame of the hardest level asks to be shaded, in screens' worth, from every triangle,
// rectangle and text it submits at the SDL boundary (the HUD's too); and how many vertices and indices it sends.
void BM_BusyFrameOverdraw(benchmark::State& state) {
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  if (!scenario.AttachOffscreenRenderer()) return state.SkipWithError("no offscreen renderer");
  const int level = scenario.HardestLevel();
  Engine& engine = scenario.GetEngine();
  scenario.SetUpBusy(level);
  const Renderer* renderer = RenderSystem::Current() ? RenderSystem::Current()->GetRenderer() : nullptr;
  if (!renderer) return state.SkipWithError("the render system has no renderer");

  SubmissionLog log({0.0f, 0.0f, float(renderer->Width()), float(renderer->Height())});
  std::vector<double> screens, vertices, indices;
  for (auto _ : state) {
    if (scenario.PlayOver()) {
      state.PauseTiming();
      log.SetRecording(false);
      scenario.SetUpBusy(level);
      log.SetRecording(true);
      state.ResumeTiming();
    }
    log.Clear();
    engine.Frame();
    screens.push_back(log.Screens());
    vertices.push_back(log.Vertices());
    indices.push_back(log.Indices());
  }
  state.counters["level"] = level;
  state.counters["screens_median"] = FrameSamples::Median(screens);
  state.counters["screens_max"] = screens.empty() ? 0.0 : *std::max_element(screens.begin(), screens.end());
  state.counters["vertices_median"] = FrameSamples::Median(vertices);
  state.counters["indices_median"] = FrameSamples::Median(indices);
}

BENCHMARK(BM_BusyFrameOverdraw)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
