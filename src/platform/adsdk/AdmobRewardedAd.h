#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/AdmobFullScreenAd.h"

namespace ink {

// An "Admob" rewarded ad: a full-screen ad that counts down, grants its reward when the countdown is over (when
// the profile lets the view earn it), and only then shows its close button.
class AdmobRewardedAd : public AdmobFullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AdmobRewardedAd> ad, std::optional<AdmobAdError> error)>;

  static void Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback);
  // `onUserEarnedReward` runs on the main thread when the reward is granted, before the ad can be closed.
  void Show(std::function<void(AdmobReward)> onUserEarnedReward);

 private:
  explicit AdmobRewardedAd(AdmobResponseInfo info) : AdmobFullScreenAd(Format::Rewarded, std::move(info)) {}
};

}  // namespace ink
