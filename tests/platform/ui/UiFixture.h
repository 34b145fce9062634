#pragma once

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "support/EngineHarness.h"

namespace ink::test {

// A headless engine with the UI event system in its frame, and shorthands for laying out elements by their
// top-left corner on a 540 x 960 canvas.
class UiFixture : public EngineHarness {
 protected:
  UiFixture() { engine().AddSystem(&events_); }
  ~UiFixture() override { engine().RemoveSystem(&events_); }

  UiEventSystem& events() { return events_; }

  Canvas* MakeCanvas(const std::string& name, int order = 0) {
    auto* canvas = Create(name)->AddComponent<Canvas>();
    canvas->orderInLayer = order;
    return canvas;
  }
  // Anchored and pivoted at the parent's top-left corner, so `r` is the rectangle within the parent.
  SceneObject* Box(const std::string& name, Transform& parent, UiRect r) {
    SceneObject* o = Create(name, &parent);
    auto* layout = o->AddComponent<RectLayout>();
    layout->anchorMin = layout->anchorMax = {0.0f, 0.0f};
    layout->pivot = {0.0f, 0.0f};
    layout->sizeDelta = r.Size();
    layout->SetAnchoredPosition({r.x, r.y});
    return o;
  }
  UiButton* ButtonBox(const std::string& name, Transform& parent, UiRect r, int* clicks = nullptr) {
    SceneObject* o = Box(name, parent, r);
    o->AddComponent<UiImage>();
    auto* button = o->AddComponent<UiButton>();
    button->minTouchSize = {0.0f, 0.0f};
    if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
  // A press and its release on later frames.
  void Tap(Vec2 down, Vec2 up) {
    PressAt(down);
    StepFrames(1);
    MoveTo(up);
    Release(up);
    StepFrames(1);
  }
  void Tap(Vec2 p) { Tap(p, p); }

 private:
  UiEventSystem events_;
};

}  // namespace ink::test
