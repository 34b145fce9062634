/*
 * Recycles coroutine frames through one free list per size class, linked through the freed frames
 * themselves. Release picks the list from the size it is given, so that must be the size passed to
 * Allocate. The lists have no lock and their blocks are not handed back to the heap.
 */
#include "platform/engine/RoutineFramePool.h"

#include <new>

namespace ink {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

// The size class of a frame, or kSizeClasses for one that goes to the heap.
std::size_t ClassOf(std::size_t size) {
  if (!kRecycle || size == 0) return RoutineFramePool::kSizeClasses;
  // Sizes 1 to 64 give class 0, 65 gives 1 and 2048 gives 31; 2049 gives 32, which means the heap.
  const std::size_t index = (size - 1) / RoutineFramePool::kGranule;
  return index < RoutineFramePool::kSizeClasses ? index : RoutineFramePool::kSizeClasses;
}

}  // namespace

RoutineFramePool::FreeFrame* RoutineFramePool::free_[kSizeClasses] = {};

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (index == kSizeClasses) return ::operator new(size);
  if (FreeFrame* frame = free_[index]) {
    free_[index] = frame->next;
    return frame;
  }
  // Allocates the full class size, not the requested one, so that the block fits any later frame
  // of its class.
  return ::operator new((index + 1) * kGranule);
}

void RoutineFramePool::Release(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t index = ClassOf(size);
  if (index == kSizeClasses) {
    ::operator delete(frame);
    return;
  }
  auto* free = static_cast<FreeFrame*>(frame);
  free->next = free_[index];
  free_[index] = free;
}

}  // namespace ink
