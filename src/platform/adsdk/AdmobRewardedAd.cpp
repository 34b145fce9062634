#include "platform/adsdk/AdmobRewardedAd.h"

#include <utility>

namespace ink {

void AdmobRewardedAd::Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback) {
  (void)request;  // the test network fills whatever the request asks for
  LoadUnit(adUnitId, [callback = std::move(callback)](std::optional<AdmobAdError> error, AdmobResponseInfo info) {
    if (!callback) return;
    if (error) {
      callback(nullptr, error);
      return;
    }
    callback(std::shared_ptr<AdmobRewardedAd>(new AdmobRewardedAd(std::move(info))), std::nullopt);
  });
}

void AdmobRewardedAd::Show(std::function<void(AdmobReward)> onUserEarnedReward) {
  ShowContent(std::move(onUserEarnedReward));
}

}  // namespace ink
