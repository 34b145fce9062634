/*
 * Drives a slider on a canvas and reads the outcome twice: as the slider's value and as the canvas
 * rectangle of the fill it controls. MakeBar builds a fresh track, fill and slider, and the test
 * then changes the value from code or through simulated pointer input. The drag test steps a frame
 * after each press and move before it reads the value.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiSlider.h"
#include "UiFixture.h"

namespace ink::test {
namespace {

struct Bar {
  UiSlider* slider;
  RectLayout* fill;
};

class UiSliderValue : public UiFixture {
 protected:
  // A 200-unit track at x 100..300 with a fill that spans whatever share of it the slider gives.
  Bar MakeBar(Canvas& canvas) {
    SceneObject* track = Box("track", canvas.transform(), {100, 100, 200, 20});
    track->AddComponent<UiImage>();
    SceneObject* fillObject = Box("fill", track->transform(), {0, 0, 0, 20});
    fillObject->AddComponent<UiImage>();
    auto* fill = fillObject->GetComponent<RectLayout>();
    fill->anchorMax = {0.0f, 1.0f};
    // With no size of its own the fill takes its width from the anchors, so a share of 0.25 shows
    // as 50 units.
    fill->sizeDelta = {0.0f, 0.0f};
    auto* slider = track->AddComponent<UiSlider>();
    slider->fillRect = fill;
    return {slider, fill};
  }
};

TEST_F(UiSliderValue, ValueClampsAndMapsToTheFill) {
  struct Case {
    float min, max;
    bool wholeNumbers;
    float set, value, normalized;
  };
  // 12.5 in 10..20 is (12.5 - 10) / 10 = 0.25 of the track, and 3.6 rounds to 4 with whole
  // numbers. The range 5..5 has no width, so its share must be 0 instead of a division by zero.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f, 0.25f},  {0, 1, false, 1.7f, 1.0f, 1.0f},   {0, 1, false, -0.3f, 0.0f, 0.0f},
      {10, 20, false, 12.5f, 12.5f, 0.25f}, {0, 10, true, 3.6f, 4.0f, 0.4f},  {5, 5, false, 9.0f, 5.0f, 0.0f},
  };
  Canvas* canvas = MakeCanvas("canvas");
  for (const Case& c : cases) {
    Bar bar = MakeBar(*canvas);
    // The range is set before SetValue, which clamps and rounds against it.
    bar.slider->minValue = c.min;
    bar.slider->maxValue = c.max;
    bar.slider->wholeNumbers = c.wholeNumbers;
    bar.slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(bar.slider->Value(), c.value) << c.set << " in " << c.min << ".." << c.max;
    EXPECT_FLOAT_EQ(bar.slider->NormalizedValue(), c.normalized);
    EXPECT_NEAR(bar.fill->CanvasBounds().width, 200.0f * c.normalized, 1e-3f);
    EXPECT_NEAR(bar.fill->CanvasBounds().x, 100.0f, 1e-3f);
  }
}

TEST_F(UiSliderValue, TheInkBarFallsPointByPointAndStopsAtEmpty) {
  Canvas* canvas = MakeCanvas("canvas");
  Bar bar = MakeBar(*canvas);
  // Interactability concerns the pointer; SetValue from code must still work.
  bar.slider->SetInteractable(false);
  bar.slider->SetValue(1.0f);
  const int budget = 3;
  // Five steps of 1/3 from a full bar: three use it up and the last two ask for less than zero,
  // which the clamp holds at 0.
  for (int i = 0; i < budget + 2; ++i)
    bar.slider->SetValue(bar.slider->Value() - 1.0f / static_cast<float>(budget));
  EXPECT_FLOAT_EQ(bar.slider->Value(), 0.0f);
  EXPECT_NEAR(bar.fill->CanvasBounds().width, 0.0f, 1e-3f);
}

TEST_F(UiSliderValue, DraggingSetsTheValueOnlyWhenInteractable) {
  Canvas* canvas = MakeCanvas("canvas");
  Bar bar = MakeBar(*canvas);
  // -1 lies outside the slider's range, so a callback that did not run would show.
  float reported = -1.0f;
  bar.slider->onValueChanged = [&reported](float v) { reported = v; };
  PressAt({150, 110});
  StepFrames(1);
  // The press is 50 units into the 200-unit track that starts at x 100: 50 / 200 = 0.25.
  EXPECT_NEAR(bar.slider->Value(), 0.25f, 1e-4f);
  MoveTo({250, 300});  // off the track vertically still drags
  StepFrames(1);
  EXPECT_NEAR(bar.slider->Value(), 0.75f, 1e-4f);
  EXPECT_NEAR(reported, 0.75f, 1e-4f);
  Release({250, 300});
  StepFrames(1);

  bar.slider->SetInteractable(false);
  // If this tap counted, the value would drop to 10 / 200 = 0.05.
  Tap({110, 110});
  EXPECT_NEAR(bar.slider->Value(), 0.75f, 1e-4f);
  EXPECT_TRUE(events().IsPointerOverUi()) << "a display bar still covers the world";
}

}  // namespace
}  // namespace ink::test
