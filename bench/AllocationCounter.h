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

}  // namespace ink::bench
