#pragma once

#include <chrono>
#include <cstdint>

namespace ink::bench {

// The share of a frame that the offscreen renderer spends filling pixels on the CPU. That renderer is SDL's
// software one, which rasterises inside each drawing call (it does not batch); on a phone the GPU fills those
// pixels after the frame has handed them over, so a figure of the game's own frame leaves this time out and
// reports it beside. The bench binary defines SDL's drawing entry points the game calls (clear, fill, copy,
// geometry, flush, present) over the library's own, timing each call and counting the heap allocations made
// inside it. Main thread only.
class SoftwareRaster {
 public:
  using Clock = std::chrono::steady_clock;

  // Time spent inside SDL's drawing calls since the program began.
  static Clock::duration Spent();
  // Heap allocations (AllocationCounter) made inside those calls since the program began.
  static uint64_t Allocations();
};

}  // namespace ink::bench
