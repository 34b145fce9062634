#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiDrawContext.h"

namespace ink {

// Something a canvas draws: an image or a text. Graphics are not registered one by one; their canvas draws its
// subtree in hierarchy order (parents before children, siblings in order) and skips inactive objects and disabled
// graphics, so `SetEnabled(false)` hides one. An Animator's tint and alpha tracks write `color` (a fading
// overlay, a blinking label).
class UiGraphic : public Behaviour, public Tintable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes the pointer (and so hides it from the world and the UI below)

  UiGraphic() = default;
  // Settings only: the tint belongs to the control that set it on the original.
  UiGraphic(const UiGraphic& other)
      : Behaviour(other), Tintable(other), color(other.color), raycastTarget(other.raycastTarget) {}

  // A control's state colour (pressed, disabled) multiplied into `color`.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // `color` times the tint.
  Color EffectiveColor() const { return Multiply(color, tint_); }

  Color* TintColor() override { return &color; }
  UiGraphic* AsUiGraphic() final { return this; }

  virtual void DrawUi(const UiDrawContext& context) = 0;

  static constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

 private:
  Color tint_ = Color::White();
};

}  // namespace ink
