#pragma once

#include <functional>
#include <string>

#include "platform/adsdk/TestAdCanvas.h"

namespace ink {

// What a click on a test ad opens: the advertiser's page, full screen, until the player goes back to the game.
// On a phone this would be the browser; here it stays inside the game and goes nowhere.
class TestLandingPageView {
 public:
  TestLandingPageView(const std::string& network, std::function<void()> onClose);

 private:
  TestAdCanvas canvas_;
};

}  // namespace ink
