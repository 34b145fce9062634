#pragma once

#include <cstdint>
#include <optional>

namespace ink {

// How long the window's loop sleeps after a frame before it starts the next one. A frame is due one budget
// after the last one began, sooner when a task timer falls due before that (an answer the game waits for is
// then acted on when it is due, not up to a frame later), and at once after a frame that built a new scene,
// whose first picture is what the player waits for.
class FrameWait {
 public:
  struct After {
    double frameStartMs = 0;  // on the engine clock, when the frame began (its events polled from then on)
    double taskPointMs = 0;   // the clock the frame's task point ran the due timers by
    double nowMs = 0;         // on the same clock, now that the frame is done
    double budgetMs = 0;      // one frame at the target rate
    bool builtScene = false;  // the frame ended by building a scene
    std::optional<int64_t> nextTimerMs;  // when the earliest pending task timer falls due
  };
  // Whole milliseconds to sleep, 0 for none.
  static uint32_t Milliseconds(const After& frame);
};

}  // namespace ink
