/*
 * Steps a label through one, two and three dots every 0.4 seconds, skipping the text while the
 * label is gone.
 */
#include "app/LoadingDots.h"

namespace ink {

void LoadingDots::OnStart() { StartRoutine(Cycle()); }

Routine LoadingDots::Cycle() {
  static constexpr const char* kFrames[] = {"starting.", "starting..", "starting..."};
  for (int i = 0;; i = (i + 1) % 3) {
    if (TextLabel* l = label.Get()) l->text = kFrames[i];
    co_await WaitForSeconds(0.4);
  }
}

}  // namespace ink
