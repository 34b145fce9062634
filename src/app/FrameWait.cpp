#include "app/FrameWait.h"

#include <cmath>

namespace ink {

uint32_t FrameWait::Milliseconds(const After& frame) {
  if (frame.builtScene) return 0;
  const double nextFrame = frame.frameStartMs + frame.budgetMs;
  // A timer due no later than this frame's task point has run in it, or was set after that point to run at the
  // next one; only a later one is worth waking early for.
  const bool timerFirst = frame.nextTimerMs && double(*frame.nextTimerMs) > std::floor(frame.taskPointMs) &&
                          double(*frame.nextTimerMs) < nextFrame;
  if (timerFirst) {
    // Rounded up: a frame that began a moment too early would find the timer not yet due and leave it a whole
    // frame longer.
    const double left = double(*frame.nextTimerMs) - frame.nowMs;
    return left > 0 ? static_cast<uint32_t>(std::ceil(left)) : 0;
  }
  const double left = nextFrame - frame.nowMs;
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

}  // namespace ink
