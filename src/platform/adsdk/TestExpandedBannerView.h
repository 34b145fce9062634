#pragma once

#include <functional>
#include <string>

#include "platform/adsdk/TestAdCanvas.h"

namespace ink {

// The expanded state of a collapsible banner: a large ad rising from the banner's edge of the screen over most of
// it, with a collapse button. While it shows, the game under it takes no taps.
class TestExpandedBannerView {
 public:
  TestExpandedBannerView(const std::string& network, bool atBottom, std::function<void()> onClick,
                         std::function<void()> onCollapse);

  void SetVisible(bool visible) { canvas_.SetVisible(visible); }

 private:
  TestAdCanvas canvas_;
};

}  // namespace ink
