#pragma once

#include <benchmark/benchmark.h>

namespace ink {
class Engine;
}

namespace ink::bench {

// The timed part of the frame-loop benchmarks: one engine frame per iteration, with every heap allocation of
// those frames reported as the counter allocs_per_frame.
class SteadyFrames {
 public:
  static void Run(benchmark::State& state, Engine& engine);
};

}  // namespace ink::bench
