#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace ink {

// A tap target. A click is a press and a release both on this button while it is interactable; sliding off
// before letting go cancels it. It makes no sound of its own: a sound behaviour can listen to `onClick` too.
class UiButton : public UiSelectable {
 public:
  UiEvent onClick;
  // Escape on the desktop (a phone's back key) clicks the top-most button that says so: a popup's close button.
  bool respondsToBack = false;

  UiButton() = default;
  UiButton(const UiButton& other) = default;

  // As if tapped: runs the listeners when the button is interactable, enabled and active.
  void Click();

  void OnPointerClick() override { Click(); }
  void VisitRefs(RefVisitor& refs) override;
};

}  // namespace ink
