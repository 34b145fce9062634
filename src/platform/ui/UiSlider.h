#pragma once

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSelectable.h"

namespace ink {

// A value between `minValue` and `maxValue` shown as a fill growing from the left. The fill is any element whose
// anchors the slider sets (x from 0 to the normalised value); give it a zero horizontal sizeDelta so it spans
// exactly that share of its parent. A handle, when set, has both x anchors at the value.
// Not interactable, it is a display bar (the ink bar); interactable, pressing or dragging sets the value from
// the pointer's position across the slider's own rectangle. Its state tint goes to the handle's graphic (unless
// `targetGraphic` is set), never to the track: a display bar keeps its colours.
class UiSlider : public UiSelectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectLayout> fillRect;
  Ref<RectLayout> handleRect;
  // Runtime only (not copied to clones): runs when the value changes through SetValue or the pointer.
  std::function<void(float)> onValueChanged;

  UiSlider() { minTouchSize = {0.0f, kMinTouchSize}; }
  UiSlider(const UiSlider& other);

  float Value() const { return value_; }
  // Clamped to [minValue, maxValue] (rounded with wholeNumbers).
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  UiGraphic* DefaultTargetGraphic() const override;
  void OnEnable() override;
  void OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerDrag(const UiPointerEvent& event) override;
  void VisitRefs(RefVisitor& refs) override;

 private:
  float Clamp(float value) const;
  void UpdateVisuals();
  void SetFromPointer(const UiPointerEvent& event);

  float value_ = 0.0f;
};

}  // namespace ink
