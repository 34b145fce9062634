#include <benchmark/benchmark.h>

#include "SteadyFrames.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderSystem.h"

namespace {

using namespace ink;

// A behaviour with a routine that waits and wakes every frame, so the routine scheduler is exercised too.
class Ticker : public Behaviour {
 public:
  int ticks = 0;
  void OnStart() override { StartRoutine(Loop()); }
  void OnUpdate() override { ++ticks; }

 private:
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      co_await WaitForSeconds(0.05);
    }
  }
};

// One frame of an empty scene and of a scene with a few idle behaviours; allocs_per_frame must read 0 once the
// loop has warmed up.
void RunFrames(benchmark::State& state, int behaviours) {
  Engine engine;
  RenderSystem render;
  engine.AddSystem(&render);
  for (int i = 0; i < behaviours; ++i) engine.CreateObject("ticker")->AddComponent<Ticker>();
  for (int i = 0; i < 600; ++i) engine.Frame();  // steady state: lists grown, first frames done

  bench::SteadyFrames::Run(state, engine);
}

void BM_FrameEmptyScene(benchmark::State& state) { RunFrames(state, 0); }
void BM_FrameTwentyBehaviours(benchmark::State& state) { RunFrames(state, 20); }

BENCHMARK(BM_FrameEmptyScene);
BENCHMARK(BM_FrameTwentyBehaviours);

}  // namespace

BENCHMARK_MAIN();
