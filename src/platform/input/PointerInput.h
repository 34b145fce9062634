#pragma once

#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

// The primary pointer (the mouse, or the first finger), in screen pixels of the play area with y downwards.
// Events arrive between frames and are applied at the start of the next one, so a press and a release in the
// same frame are both seen.
class PointerInput {
 public:
  PointerInput() { events_.reserve(16); }

  // From the window or a test.
  void PushDown(Vec2 screen) { events_.push_back({Kind::Down, screen}); }
  void PushMove(Vec2 screen) { events_.push_back({Kind::Move, screen}); }
  void PushUp(Vec2 screen) { events_.push_back({Kind::Up, screen}); }

  void BeginFrame();

  bool Held() const { return held_; }
  bool PressedThisFrame() const { return pressed_; }
  bool ReleasedThisFrame() const { return released_; }
  Vec2 Position() const { return position_; }

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    Vec2 position;
  };
  std::vector<Event> events_;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  Vec2 position_{};
};

}  // namespace ink
