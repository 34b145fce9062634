#pragma once

#include "platform/engine/Vec2.h"
#include "platform/ui/UiRect.h"

namespace ink {

// The primary pointer as a control sees it: where it is on the screen and in the control's own frame.
struct UiPointerEvent {
  Vec2 screenPosition;  // play-area pixels, y downwards
  Vec2 localPosition;   // the control's frame (origin at its pivot)
  UiRect rect;          // the control's rectangle in that frame
};

}  // namespace ink
