/*
 * Runs one full-screen ad from its load answer to its closing. ShowContent spends the ad, draws
 * the simulated outcomes, then either posts a failure or creates the presentation, whose hooks
 * lead back to the ad's events. Events are posted rather than raised inside the call, and
 * destroyed_ is checked again before each one, because a handler may destroy the ad.
 */
#include "platform/adsdk/AdmobFullScreenAd.h"

#include <utility>

#include "platform/adsdk/AdSdkCore.h"
#include "platform/adsdk/FullScreenAdPresentation.h"

namespace ink {

AdmobFullScreenAd::AdmobFullScreenAd(Format format, AdmobResponseInfo info)
    : format_(format), responseInfo_(std::move(info)) {}

AdmobFullScreenAd::~AdmobFullScreenAd() = default;

void AdmobFullScreenAd::LoadUnit(const std::string& adUnitId, Answer answer) {
  AdSdkCore* core = AdSdkCore::Require("an Admob load");
  if (!core) return;
  core->AnswerAdmobLoad(adUnitId, std::move(answer));
}

bool AdmobFullScreenAd::CanShowAd() const { return !shown_ && !destroyed_; }

bool AdmobFullScreenAd::IsShowing() const { return presentation_ && presentation_->IsShowing(); }

void AdmobFullScreenAd::Destroy() {
  destroyed_ = true;
  presentation_.reset();
}

void AdmobFullScreenAd::Raise(const AdEvent<>& event) {
  if (!destroyed_) event.Raise();
}

void AdmobFullScreenAd::ShowContent(std::function<void(AdmobReward)> onUserEarnedReward) {
  AdSdkCore* core = AdSdkCore::Require("an Admob show");
  if (!core || destroyed_) return;
  // Hooks and tasks hold the ad weakly: the ad owns the presentation, which takes the hooks, so a
  // strong pointer would form a cycle. The ad itself must be owned by a shared_ptr.
  const std::weak_ptr<AdmobFullScreenAd> weak = weak_from_this();
  if (shown_) {
    AdSdkCore::Post(0, [weak] {
      if (auto self = weak.lock(); self && !self->destroyed_)
        self->OnAdFullScreenContentFailed.Raise({AdmobAdError::kAdAlreadyUsed, "The ad has already been shown."});
    });
    return;
  }
  // Set before the outcome is known, so an ad that fails to open is used up too and a second try
  // gets kAdAlreadyUsed.
  shown_ = true;
  AdOutcomes& outcomes = core->Outcomes();
  const bool failsToOpen = outcomes.FailsToOpen();
  const bool earnsReward = outcomes.EarnsReward();
  const AdmobAdValue paid{outcomes.PaidMicros(), "USD", AdmobAdValue::PrecisionType::Estimated};
  if (failsToOpen) {
    AdSdkCore::Post(0, [weak] {
      if (auto self = weak.lock(); self && !self->destroyed_)
        self->OnAdFullScreenContentFailed.Raise(
            {AdmobAdError::kCannotOpen, "The ad could not open its full-screen content."});
    });
    return;
  }
  FullScreenAdPresentation::Hooks hooks;
  hooks.onClick = [weak] {
    AdSdkCore::Post(0, [weak] {
      if (auto self = weak.lock()) self->Raise(self->OnAdClicked);
    });
  };
  hooks.onRewardEarned = [weak, onUserEarnedReward = std::move(onUserEarnedReward)] {
    if (!onUserEarnedReward) return;
    AdSdkCore::Post(0, [weak, onUserEarnedReward] {
      if (auto self = weak.lock(); self && !self->destroyed_) onUserEarnedReward(AdmobReward{});
    });
  };
  hooks.onClose = [weak] {
    if (auto self = weak.lock()) self->OnClosed();
  };
  presentation_ = std::make_unique<FullScreenAdPresentation>("Admob", format_, earnsReward, std::move(hooks));
  AdSdkCore::Post(0, [weak, paid] {
    // This strong pointer keeps the ad alive through all three events, even if a handler drops the
    // last outside reference.
    auto self = weak.lock();
    if (!self) return;
    self->Raise(self->OnAdFullScreenContentOpened);
    self->Raise(self->OnAdImpressionRecorded);
    if (!self->destroyed_) self->OnAdPaid.Raise(paid);
  });
}

void AdmobFullScreenAd::OnClosed() {
  // The presentation goes before the event is posted, so a handler for the closed event already
  // finds IsShowing() false.
  presentation_.reset();
  AdSdkCore::Post(0, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Raise(self->OnAdFullScreenContentClosed);
  });
}

}  // namespace ink
