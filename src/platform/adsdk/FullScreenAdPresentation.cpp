/*
 * Runs one showing from construction to close: the constructor builds the view and, for a rewarded
 * ad, starts a chain of one-second ticks that can end in the reward hook. Posted work and view
 * callbacks capture this together with a weak pointer to alive_, and do nothing once that has
 * expired.
 */
#include "platform/adsdk/FullScreenAdPresentation.h"

#include <utility>

#include "platform/adsdk/AdSdkCore.h"
#include "platform/adsdk/TestLandingPageView.h"

namespace ink {

FullScreenAdPresentation::FullScreenAdPresentation(const std::string& network, TestFullScreenAdView::Format format,
                                                   bool earnsReward, Hooks hooks)
    : network_(network), earnsReward_(earnsReward), hooks_(std::move(hooks)) {
  const bool rewarded = format == TestFullScreenAdView::Format::Rewarded;
  const int countdown = rewarded ? TestFullScreenAdView::kRewardedCountdownSeconds : 0;
  std::weak_ptr<int> alive = alive_;
  TestFullScreenAdView::Callbacks callbacks;
  callbacks.onClick = [this, alive] {
    if (!alive.expired()) OpenLandingPage();
  };
  callbacks.onClose = [this, alive] {
    if (!alive.expired()) Close();
  };
  view_ = std::make_unique<TestFullScreenAdView>(network, format, countdown, std::move(callbacks));
  if (countdown > 0) Tick(countdown);
}

FullScreenAdPresentation::~FullScreenAdPresentation() = default;

void FullScreenAdPresentation::Call(const std::function<void()>& hook) {
  // A copy: the hook may end this presentation, and with it the hooks.
  if (std::function<void()> call = hook) call();
}

void FullScreenAdPresentation::Tick(int secondsLeft) {
  AdSdkCore::Post(1000, [this, alive = std::weak_ptr<int>(alive_), secondsLeft] {
    // A closed ad ends the chain here, so leaving before the countdown is over earns nothing. From
    // 3, the first two ticks show 2 and 1, and the third finishes.
    if (alive.expired() || !view_) return;
    const int left = secondsLeft - 1;
    if (left > 0) {
      view_->SetCountdown(left);
      Tick(left);
      return;
    }
    view_->FinishCountdown(earnsReward_);
    if (earnsReward_) Call(hooks_.onRewardEarned);
  });
}

void FullScreenAdPresentation::OpenLandingPage() {
  // A click while the page is open still reports onClick but opens no second page.
  if (!landing_) {
    landing_ = std::make_unique<TestLandingPageView>(network_, [this, alive = std::weak_ptr<int>(alive_)] {
      if (!alive.expired()) landing_.reset();
    });
  }
  Call(hooks_.onClick);
}

void FullScreenAdPresentation::Close() {
  // A second close finds no view, so onClose is called at most once.
  if (!view_) return;
  landing_.reset();
  view_.reset();
  Call(hooks_.onClose);
}

}  // namespace ink
