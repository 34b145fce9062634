#include "platform/adsdk/AdmobRewardedAd.h"

#include <utility>

namespace ink {

void AdmobRewardedAd::Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback) {
  (void)request;  // the test network fills whatever the request asks for
  LoadAd<AdmobRewardedAd>(adUnitId, std::move(callback), [](AdmobResponseInfo info) {
    return std::shared_ptr<AdmobRewardedAd>(new AdmobRewardedAd(std::move(info)));
  });
}

void AdmobRewardedAd::Show(std::function<void(AdmobReward)> onUserEarnedReward) {
  ShowContent(std::move(onUserEarnedReward));
}

}  // namespace ink
