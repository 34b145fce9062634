/*
 * Reads the allocation counter around the whole loop, so the figure is an average: 50 allocations
 * over 100 frames give 0.5.
 */
#include "SteadyFrames.h"

#include <cstdint>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace ink::bench {

void SteadyFrames::Run(benchmark::State& state, Engine& engine) {
  const uint64_t before = Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame();
    ++frames;
  }
  const uint64_t allocated = Allocations() - before;
  state.counters["allocs_per_frame"] = frames ? double(allocated) / double(frames) : 0.0;
}

}  // namespace ink::bench
