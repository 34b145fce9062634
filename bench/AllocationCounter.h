#pragma once

#include <atomic>
#include <cstdint>

namespace ink::bench {

// Every operator new in the benchmark binary counts here (see AllocationCounter.cpp).
inline std::atomic<uint64_t> allocations{0};

}  // namespace ink::bench
