/*
 * Moves one ad unit through its states and reports each step as an event. Load leaves Idle and its
 * posted answer leads to Ready or back to Idle; Show spends the ready ad, and OnClosed returns the
 * unit to Idle. The state changes before the matching event goes out, so a handler for a failure
 * or for the hidden ad can call Load straight away. Events from Show and OnClosed are posted with
 * a copy of info_, since a later load may overwrite it.
 */
#include "platform/adsdk/ApplovinFullScreenUnit.h"

#include <utility>

#include "platform/adsdk/AdDispatcher.h"
#include "platform/adsdk/AdOutcomes.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinLoadAnswer.h"
#include "platform/adsdk/FullScreenAdPresentation.h"

namespace ink {

ApplovinFullScreenUnit::ApplovinFullScreenUnit(std::string adUnitId, bool rewarded, AdOutcomes& outcomes,
                                               AdDispatcher& dispatcher)
    : adUnitId_(std::move(adUnitId)), rewarded_(rewarded), outcomes_(outcomes), dispatcher_(dispatcher) {
  info_.adUnitIdentifier = adUnitId_;
  info_.adFormat = rewarded_ ? "REWARDED" : "INTER";
}

ApplovinFullScreenUnit::~ApplovinFullScreenUnit() = default;

ApplovinFullScreenAdEvents& ApplovinFullScreenUnit::Events() const {
  if (rewarded_) return ApplovinCallbacks::Rewarded();
  return ApplovinCallbacks::Interstitial();
}

void ApplovinFullScreenUnit::Load(bool sdkInitialized) {
  if (state_ != State::Idle) return;
  state_ = State::Loading;
  const ApplovinLoadAnswer answer = ApplovinLoadAnswer::Draw(outcomes_, adUnitId_, sdkInitialized);
  const int64_t latency = answer.latencyMs;
  const std::string creative = answer.creative;
  const double revenue = answer.revenue;
  const std::optional<ApplovinErrorInfo> error = answer.error;
  dispatcher_.Post(latency, [this, alive = std::weak_ptr<int>(alive_), error, creative, revenue] {
    // The alive test must come first, as it keeps state_ from being read on a destroyed unit.
    if (alive.expired() || state_ != State::Loading) return;
    if (error) {
      state_ = State::Idle;
      Events().OnAdLoadFailedEvent.Raise(adUnitId_, *error);
      return;
    }
    state_ = State::Ready;
    info_.creativeIdentifier = creative;
    info_.revenue = revenue;
    Events().OnAdLoadedEvent.Raise(adUnitId_, info_);
  });
}

void ApplovinFullScreenUnit::Show(const std::string& placement) {
  const std::weak_ptr<int> alive = alive_;
  if (state_ != State::Ready) {
    // The placement goes into a copy: if another ad is showing, info_ belongs to it, and its later
    // events must keep their own placement.
    ApplovinAdInfo info = info_;
    info.placement = placement;
    dispatcher_.Post(0, [this, alive, info] {
      if (!alive.expired())
        Events().OnAdDisplayFailedEvent.Raise(adUnitId_, {ApplovinErrorInfo::kAdNotReady, "The ad is not ready"}, info);
    });
    return;
  }
  info_.placement = placement;
  // Both questions are asked before the branch, so a show that fails asks outcomes_ the same
  // things in the same order as one that opens.
  const bool failsToOpen = outcomes_.FailsToOpen();
  const bool earnsReward = outcomes_.EarnsReward();
  if (failsToOpen) {
    // The loaded ad is spent either way.
    state_ = State::Idle;
    dispatcher_.Post(0, [this, alive, info = info_] {
      if (!alive.expired())
        Events().OnAdDisplayFailedEvent.Raise(
            adUnitId_, {ApplovinErrorInfo::kDisplayFailed, "The ad could not be displayed"}, info);
    });
    return;
  }
  state_ = State::Showing;
  FullScreenAdPresentation::Hooks hooks;
  hooks.onClick = [this, alive] {
    dispatcher_.Post(0, [this, alive, info = info_] {
      if (!alive.expired()) Events().OnAdClickedEvent.Raise(adUnitId_, info);
    });
  };
  hooks.onRewardEarned = [this, alive] {
    // The hook is set for both formats, so an interstitial has to drop the reward here.
    if (!rewarded_) return;
    dispatcher_.Post(0, [this, alive, info = info_] {
      if (!alive.expired())
        ApplovinCallbacks::Rewarded().OnAdReceivedRewardEvent.Raise(adUnitId_, ApplovinReward{}, info);
    });
  };
  hooks.onClose = [this, alive] {
    if (!alive.expired()) OnClosed();
  };
  presentation_ = std::make_unique<FullScreenAdPresentation>(
      "Applovin", rewarded_ ? TestFullScreenAdView::Format::Rewarded : TestFullScreenAdView::Format::Interstitial,
      earnsReward, std::move(hooks));
  dispatcher_.Post(0, [this, alive, info = info_] {
    if (alive.expired()) return;
    Events().OnAdDisplayedEvent.Raise(adUnitId_, info);
    // Revenue is reported once per opened ad, right after the displayed event, unless that event's
    // handler destroyed the unit.
    if (!alive.expired()) Events().OnAdRevenuePaidEvent.Raise(adUnitId_, info);
  });
}

void ApplovinFullScreenUnit::OnClosed() {
  presentation_.reset();
  state_ = State::Idle;
  dispatcher_.Post(0, [this, alive = std::weak_ptr<int>(alive_), info = info_] {
    if (!alive.expired()) Events().OnAdHiddenEvent.Raise(adUnitId_, info);
  });
}

}  // namespace ink
