#include "platform/adsdk/AdmobInterstitialAd.h"

#include <utility>

namespace ink {

void AdmobInterstitialAd::Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback) {
  (void)request;  // the test network fills whatever the request asks for
  LoadAd<AdmobInterstitialAd>(adUnitId, std::move(callback), [](AdmobResponseInfo info) {
    return std::shared_ptr<AdmobInterstitialAd>(new AdmobInterstitialAd(std::move(info)));
  });
}

void AdmobInterstitialAd::Show() { ShowContent(nullptr); }

}  // namespace ink
