#include <benchmark/benchmark.h>

#include <vector>

#include "SteadyFrames.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace ink;

// Frames with popups' worth of tweens running (sequences of scale, move and rotate on many objects);
// allocs_per_frame must read 0: a running tween costs no allocation.
void BM_FrameWithTweens(benchmark::State& state) {
  Engine engine;
  TweenSystem tweens;
  engine.AddSystem(&tweens);
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    SceneObject* o = engine.CreateObject("panel");
    // Long enough that nothing completes while the benchmark runs.
    const TweenStep steps[] = {
        TweenStep::Scale(*o, {2.0f, 2.0f}, 1e5f).Ease(TweenEase::OutBack),
        TweenStep::Move(*o, {10.0f, 0.0f}, 1e5f).Ease(TweenEase::InOutSine),
    };
    tweens.PlaySequence(steps, [] {});
    tweens.Play(TweenStep::RotateLocal(*o, 90.0f, 1e5f).Ease(TweenEase::OutElastic));
  }
  for (int i = 0; i < 60; ++i) engine.Frame();

  bench::SteadyFrames::Run(state, engine);
  engine.RemoveSystem(&tweens);
}

BENCHMARK(BM_FrameWithTweens)->Arg(8)->Arg(64);

}  // namespace
