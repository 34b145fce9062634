/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle. A
 * pointer position becomes a share from 0 to 1, then a value, and goes through SetValue, which
 * clamps, stores, updates the anchors and last notifies. SetValueWithoutNotify and OnEnable clamp
 * in the same way but skip the callback.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"

namespace ink {

UiSlider::UiSlider(const UiSlider& other)
    : UiSelectable(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      value_(other.value_) {}

float UiSlider::Clamp(float value) const {
  // The ends may be given in reverse, and std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN fails every comparison and would pass through std::clamp unchanged.
  if (std::isnan(value)) value = lo;
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void UiSlider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == value_) {
    UpdateVisuals();  // the range may have changed under an equal value
    return;
  }
  // Stored before the callback runs, so a listener that reads Value() sees the new number.
  value_ = clamped;
  UpdateVisuals();
  if (onValueChanged) onValueChanged(value_);
}

void UiSlider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateVisuals();
}

float UiSlider::NormalizedValue() const {
  const float span = maxValue - minValue;
  if (std::fabs(span) < 1e-9f) return 0.0f;
  // A reversed range works too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void UiSlider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void UiSlider::UpdateVisuals() {
  const float n = NormalizedValue();
  if (RectLayout* fill = fillRect.Get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = n;
  }
  if (RectLayout* handle = handleRect.Get()) {
    handle->anchorMin.x = n;
    handle->anchorMax.x = n;
  }
}

UiGraphic* UiSlider::DefaultTargetGraphic() const {
  const RectLayout* handle = handleRect.Get();
  return handle ? handle->Owner().GetComponent<UiGraphic>() : nullptr;
}

void UiSlider::OnEnable() {
  UiSelectable::OnEnable();
  // The range fields are public and can change without a check, so the value is brought back
  // inside them here.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void UiSlider::SetFromPointer(const UiPointerEvent& event) {
  if (event.rect.width <= 0.0f) return;
  // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2 in a range
  // from 0 to 8.
  SetNormalizedValue(std::clamp((event.localPosition.x - event.rect.x) / event.rect.width, 0.0f, 1.0f));
}

void UiSlider::OnPointerDown(const UiPointerEvent& event) {
  UiSelectable::OnPointerDown(event);
  SetFromPointer(event);
}

void UiSlider::OnPointerDrag(const UiPointerEvent& event) { SetFromPointer(event); }

void UiSlider::VisitRefs(RefVisitor& refs) {
  UiSelectable::VisitRefs(refs);
  refs(fillRect, handleRect);
}

}  // namespace ink
