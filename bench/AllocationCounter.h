#pragma once

#include <atomic>
#include <cstdint>

namespace ink::bench {

// Every heap allocation of the benchmark binary counts here: operator new and the C allocator that SDL, Box2D,
// Detour and SQLite use (see AllocationCounter.cpp).
inline std::atomic<uint64_t> allocations{0};
// Those of them made through operator new: the C++ code's own, without what the C libraries allocate.
inline std::atomic<uint64_t> newAllocations{0};

inline uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
inline uint64_t NewAllocations() { return newAllocations.load(std::memory_order_relaxed); }

// Finding where a counted allocation comes from: with INK_ALLOC_TRACE=1 in the environment, every allocation
// made on this thread while an AllocationTrace lives prints its size and call stack to stderr, one frame a line
// as "binary(+offset)" (resolve with `addr2line -f -C -e BINARY OFFSET...`). Without the variable a scope costs
// one branch. Put a scope around the frames whose allocations are counted; a scope made with Mode::Pause
// prints nothing while it lives (for allocations that are counted apart, inside a traced frame).
class AllocationTrace {
 public:
  enum class Mode { Trace, Pause };
  explicit AllocationTrace(Mode mode = Mode::Trace);
  ~AllocationTrace();
  AllocationTrace(const AllocationTrace&) = delete;
  AllocationTrace& operator=(const AllocationTrace&) = delete;

 private:
  Mode mode_;
};

}  // namespace ink::bench
