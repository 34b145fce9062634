/*
 * Keeps a control's interactable, hovered and pressed flags and shows them as a tint on its target
 * graphic. The setters and pointer handlers change a flag and then call ApplyState, which works
 * out the colour afresh from all three.
 */
#include "platform/ui/UiSelectable.h"

#include "platform/engine/SceneObject.h"

namespace ink {

UiSelectable::UiSelectable(const UiSelectable& other)
    : Behaviour(other),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      highlightedColor(other.highlightedColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      minTouchSize(other.minTouchSize),
      interactable_(other.interactable_) {}

void UiSelectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // hovered_ is kept, so a control made interactable again under the pointer lights up at once.
  if (!interactable) pressed_ = false;  // a press in progress can no longer become a click
  ApplyState();
}

UiGraphic* UiSelectable::TargetGraphic() const {
  if (UiGraphic* g = targetGraphic.Get()) return g;
  return DefaultTargetGraphic();
}

// May be null on an object without a graphic; the callers here then skip the tint.
UiGraphic* UiSelectable::DefaultTargetGraphic() const { return Owner().GetComponent<UiGraphic>(); }

void UiSelectable::SetHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  ApplyState();
}

void UiSelectable::OnPointerDown(const UiPointerEvent& event) {
  (void)event;
  pressed_ = true;
  ApplyState();
}

void UiSelectable::OnPointerUp() {
  pressed_ = false;
  ApplyState();
}

void UiSelectable::OnEnable() { ApplyState(); }

void UiSelectable::OnDisable() {
  hovered_ = false;
  pressed_ = false;
  // The graphic may outlive this control (disabled, not destroyed); leave it in its resting colour.
  if (UiGraphic* g = TargetGraphic()) g->SetTint(interactable_ ? normalColor : disabledColor);
}

void UiSelectable::VisitRefs(RefVisitor& refs) { refs(targetGraphic); }

// The order decides: disabled wins over everything, and a press shows only while hovered. Dragging
// off a pressed control gives normalColor, and dragging back gives pressedColor again.
void UiSelectable::ApplyState() {
  UiGraphic* g = TargetGraphic();
  if (!g) return;
  if (!interactable_) g->SetTint(disabledColor);
  else if (pressed_ && hovered_) g->SetTint(pressedColor);
  else if (hovered_) g->SetTint(highlightedColor);
  else g->SetTint(normalColor);
}

}  // namespace ink
