#pragma once

#include <cstddef>

namespace ink {

// Where the frames of timed routines live. A knocked-back bee or a frightened dog starts a routine on every hit,
// so frames are recycled by size instead of coming from the heap each time: once play has run for a moment,
// starting a routine allocates nothing. Main thread only, like the routines themselves. Frames larger than the
// biggest size class, and every frame in sanitizer builds (so that a use after free is still caught), go
// straight to the heap.
class RoutineFramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;

  static constexpr std::size_t kGranule = 64;      // bytes; sizes are rounded up to a multiple of this
  static constexpr std::size_t kSizeClasses = 32;  // frames up to 2 KiB are recycled

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  static FreeFrame* free_[kSizeClasses];
};

}  // namespace ink
