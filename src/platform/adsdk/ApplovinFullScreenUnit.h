#pragma once

#include <memory>
#include <string>

#include "platform/adsdk/ApplovinAdInfo.h"

namespace ink {

class AdDispatcher;
class AdOutcomes;
class FullScreenAdPresentation;
struct ApplovinFullScreenAdEvents;

// One "Applovin" interstitial or rewarded ad unit. The ad lives inside the SDK: idle, loading, ready, showing,
// and idle again once it is hidden or fails to display. One load at a time; a load while an ad is ready or
// showing changes nothing.
class ApplovinFullScreenUnit {
 public:
  enum class State { Idle, Loading, Ready, Showing };

  ApplovinFullScreenUnit(std::string adUnitId, bool rewarded, AdOutcomes& outcomes, AdDispatcher& dispatcher);
  ~ApplovinFullScreenUnit();
  ApplovinFullScreenUnit(const ApplovinFullScreenUnit&) = delete;
  ApplovinFullScreenUnit& operator=(const ApplovinFullScreenUnit&) = delete;

  void Load(bool sdkInitialized);
  bool IsReady() const { return state_ == State::Ready; }
  void Show(const std::string& placement);
  State GetState() const { return state_; }

 private:
  ApplovinFullScreenAdEvents& Events() const;
  void OnClosed();

  std::string adUnitId_;
  bool rewarded_;
  AdOutcomes& outcomes_;
  AdDispatcher& dispatcher_;
  State state_ = State::Idle;
  ApplovinAdInfo info_;
  std::unique_ptr<FullScreenAdPresentation> presentation_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ink
