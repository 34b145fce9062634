#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerEvent.h"

namespace ink {

// A control the pointer can press (buttons, sliders). The UI event system finds it as the nearest selectable on
// the hit object or above it, and tells it about presses, drags and releases. Its state shows as a tint on the
// target graphic (`targetGraphic`, else DefaultTargetGraphic: for most controls the UiGraphic on their own object).
class UiSelectable : public Behaviour {
 public:
  // 48 dp on a phone about 360 dp wide showing our 540-unit-wide play area.
  static constexpr float kMinTouchSize = 72.0f;

  Ref<UiGraphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.95f, 0.95f, 0.95f, 1.0f};  // the mouse over it (desktop only)
  Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
  Color disabledColor{0.75f, 0.75f, 0.75f, 0.6f};
  // The area that takes a tap is the rectangle grown about its centre to at least this size, so small-looking
  // controls stay easy to hit with a finger. Zero: the rectangle only.
  Vec2 minTouchSize{kMinTouchSize, kMinTouchSize};

  UiSelectable() = default;
  // Settings only; hover and press belong to the original's pointer.
  UiSelectable(const UiSelectable& other);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Enabled, active and interactable: what a tap needs.
  bool IsInteractableNow() const { return interactable_ && IsActiveAndEnabled(); }
  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }

  UiGraphic* TargetGraphic() const;
  virtual UiGraphic* DefaultTargetGraphic() const;

  // From the event system.
  void SetHovered(bool hovered);
  virtual void OnPointerDown(const UiPointerEvent& event);
  virtual void OnPointerDrag(const UiPointerEvent& event) { (void)event; }
  virtual void OnPointerUp();
  virtual void OnPointerClick() {}

  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& refs) override;

 protected:
  void ApplyState();

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace ink
