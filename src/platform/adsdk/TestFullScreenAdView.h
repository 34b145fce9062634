#pragma once

#include <functional>
#include <string>

#include "platform/adsdk/TestAdCanvas.h"
#include "platform/engine/Ref.h"

namespace ink {

class SceneObject;
class UiText;

// A full-screen test ad (interstitial, rewarded or app-open) over the whole play area: it takes every tap, has a
// call to action (a click on the ad) and a close button. A rewarded ad counts down first and shows its close
// button only when the countdown is over; an app-open ad also offers "Continue to app".
class TestFullScreenAdView {
 public:
  enum class Format { Interstitial, Rewarded, AppOpen };
  // How long a rewarded test ad runs before it rewards the viewer and may be closed.
  static constexpr int kRewardedCountdownSeconds = 5;

  struct Callbacks {
    std::function<void()> onClick;
    std::function<void()> onClose;
  };

  // `countdownSeconds` > 0 shows the countdown and holds the close button back.
  TestFullScreenAdView(const std::string& network, Format format, int countdownSeconds, Callbacks callbacks);

  void SetCountdown(int secondsLeft);
  // The countdown is over: the close button appears, with what the viewer got.
  void FinishCountdown(bool rewarded);
  bool CloseShown() const;

 private:
  TestAdCanvas canvas_;
  Ref<UiText> countdown_;
  Ref<SceneObject> countdownPill_;
  Ref<SceneObject> close_;
};

}  // namespace ink
