#pragma once

#include <functional>
#include <string>

#include "platform/adsdk/AdmobAdChoicesPlacement.h"
#include "platform/adsdk/AdmobNativeTemplateStyle.h"
#include "platform/adsdk/TestAdCanvas.h"
#include "platform/ui/UiRect.h"

namespace ink {

// A native test ad drawn from a template style in its rectangle: icon, headline, advertiser, rating line and call
// to action, each in the style's colours and sizes, with the "Ad" and ad-choices marks. A tap is a click.
class TestNativeCardView {
 public:
  TestNativeCardView(const std::string& network, const AdmobNativeTemplateStyle& style, UiRect rect,
                     AdmobAdChoicesPlacement adChoices, std::function<void()> onClick);

  void SetVisible(bool visible) { canvas_.SetVisible(visible); }
  bool IsVisible() const { return canvas_.IsVisible(); }
  const UiRect& Rect() const { return rect_; }

 private:
  TestAdCanvas canvas_;
  UiRect rect_;
};

}  // namespace ink
