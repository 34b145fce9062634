#pragma once

#include <functional>

#include "platform/adsdk/TestAdCanvas.h"

namespace ink {

// The consent form of the "Admob" SDK (also its privacy options form): a card over the game that asks whether
// ads may use the player's data. Either answer closes it; there is no way around it but to answer.
class TestConsentFormView {
 public:
  TestConsentFormView(bool privacyOptions, std::function<void(bool consent)> onAnswer);

 private:
  TestAdCanvas canvas_;
};

}  // namespace ink
