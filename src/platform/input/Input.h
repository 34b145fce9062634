#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

// The primary pointer as game code reads it, for the current frame.
class Input {
 public:
  static bool GetPointerDown();  // went down this frame
  static bool GetPointer();      // is down
  static bool GetPointerUp();    // came up this frame
  static Vec2 PointerPosition(); // screen pixels, y downwards
};

}  // namespace ink
