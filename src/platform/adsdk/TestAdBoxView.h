#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/adsdk/TestAdCanvas.h"
#include "platform/engine/Color.h"
#include "platform/ui/UiRect.h"

namespace ink {

// A test ad that sits beside play: a banner strip (wide and low) or a medium rectangle (the MREC), drawn in its
// rectangle of the screen. A tap anywhere on it is a click on the ad. With a background colour the whole width of
// the screen behind the ad is filled, as a banner's background is.
class TestAdBoxView {
 public:
  TestAdBoxView(std::string network, std::string caption, UiRect rect, int order, std::optional<Color> background,
                std::function<void()> onClick);

  void SetVisible(bool visible) { canvas_.SetVisible(visible); }
  bool IsVisible() const { return canvas_.IsVisible(); }
  const UiRect& Rect() const { return rect_; }

 private:
  void BuildStrip(SceneObject* card, const std::string& caption);
  void BuildBox(SceneObject* card, const std::string& caption);

  TestAdCanvas canvas_;
  std::string network_;
  UiRect rect_;
};

}  // namespace ink
