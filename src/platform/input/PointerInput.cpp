/*
 * Replays the queued events in arrival order, turning them into one-frame press and release flags
 * plus a lasting held state and position.
 */
#include "platform/input/PointerInput.h"

namespace ink {

void PointerInput::BeginFrame() {
  pressed_ = false;
  released_ = false;
  for (const Event& e : events_) {
    position_ = e.position;
    switch (e.kind) {
      case Kind::Down:
        // A repeated Down while held is not a new press.
        if (!held_) pressed_ = true;
        held_ = true;
        break;
      case Kind::Up:
        if (held_) released_ = true;
        held_ = false;
        break;
      case Kind::Move: break;
    }
  }
  events_.clear();
}

}  // namespace ink
