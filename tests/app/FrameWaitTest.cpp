/*
 * Checks how long the loop should wait after a frame, as a pure calculation on times handed in,
 * with no real clock or sleeping. Each row fills a FrameWait::After and compares the whole
 * milliseconds returned.
 */
#include "app/FrameWait.h"

#include <gtest/gtest.h>

namespace ink::test {
namespace {

// Times are milliseconds on one shared clock; a nextTimerMs of nullopt means that no timer is
// pending.
struct WaitCase {
  const char* name;
  double frameStartMs, taskPointMs, nowMs;
  bool builtScene;
  std::optional<int64_t> nextTimerMs;
  uint32_t expectedMs;
};

TEST(FrameWait, TheNextFrameStartsAtItsTimeAtATimerDueSoonerAndAtOnceAfterASceneWasBuilt) {
  constexpr double kBudget = 1000.0 / 60.0;  // the next frame is due at 116.67
  // At 105 the frame has 11.67 ms left, which is cut to 11, while a timer 4.7 ms away is rounded
  // up to 5. A timer at 100 is not after the task point at 100.2, so it does not shorten the wait.
  const WaitCase cases[] = {
      {"the rest of the frame's budget, in whole milliseconds", 100.0, 100.2, 105.0, false, std::nullopt, 11},
      {"a frame over its budget", 100.0, 100.2, 120.0, false, std::nullopt, 0},
      {"after a frame that built a scene", 100.0, 100.2, 101.0, true, std::nullopt, 0},
      {"a scene built, and a timer due later in the budget", 100.0, 100.2, 101.0, true, int64_t{110}, 0},
      {"a timer due within the budget", 100.0, 100.2, 105.0, false, int64_t{110}, 5},
      {"rounded up so that the timer is due when the frame begins", 100.0, 100.2, 105.3, false, int64_t{110}, 5},
      {"a timer due after the next frame", 100.0, 100.2, 105.0, false, int64_t{130}, 11},
      {"a timer due by the task point is left to the next frame", 100.0, 100.2, 105.0, false, int64_t{100}, 11},
      {"a timer that fell due while the frame ran", 100.0, 100.2, 105.0, false, int64_t{103}, 0},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameWait::After frame;
    frame.frameStartMs = c.frameStartMs;
    frame.taskPointMs = c.taskPointMs;
    frame.nowMs = c.nowMs;
    frame.budgetMs = kBudget;
    frame.builtScene = c.builtScene;
    frame.nextTimerMs = c.nextTimerMs;
    EXPECT_EQ(FrameWait::Milliseconds(frame), c.expectedMs);
  }
}

}  // namespace
}  // namespace ink::test
