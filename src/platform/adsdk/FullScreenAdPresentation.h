#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/TestFullScreenAdView.h"

namespace ink {

class TestLandingPageView;

// One showing of a full-screen test ad, shared by both networks: the drawn ad, the rewarded countdown on the
// engine clock, the advertiser's page a click opens, and the close. The owner hears of each step through the
// hooks, which are always called last, so a hook may end the presentation.
class FullScreenAdPresentation {
 public:
  struct Hooks {
    std::function<void()> onClick;
    std::function<void()> onRewardEarned;  // rewarded only: watched to the end, and the profile grants it
    std::function<void()> onClose;         // the player closed the ad; the view is already gone
  };

  FullScreenAdPresentation(const std::string& network, TestFullScreenAdView::Format format, bool earnsReward,
                           Hooks hooks);
  ~FullScreenAdPresentation();
  FullScreenAdPresentation(const FullScreenAdPresentation&) = delete;
  FullScreenAdPresentation& operator=(const FullScreenAdPresentation&) = delete;

  bool IsShowing() const { return view_ != nullptr; }

 private:
  void Tick(int secondsLeft);
  void OpenLandingPage();
  void Close();
  static void Call(const std::function<void()>& hook);

  std::string network_;
  bool earnsReward_;
  Hooks hooks_;
  std::unique_ptr<TestFullScreenAdView> view_;
  std::unique_ptr<TestLandingPageView> landing_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // waiting ticks check it
};

}  // namespace ink
