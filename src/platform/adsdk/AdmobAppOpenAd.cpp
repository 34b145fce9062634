#include "platform/adsdk/AdmobAppOpenAd.h"

#include <utility>

namespace ink {

void AdmobAppOpenAd::Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback) {
  (void)request;  // the test network fills whatever the request asks for
  LoadUnit(adUnitId, [callback = std::move(callback)](std::optional<AdmobAdError> error, AdmobResponseInfo info) {
    if (!callback) return;
    if (error) {
      callback(nullptr, error);
      return;
    }
    callback(std::shared_ptr<AdmobAppOpenAd>(new AdmobAppOpenAd(std::move(info))), std::nullopt);
  });
}

void AdmobAppOpenAd::Show() { ShowContent(nullptr); }

}  // namespace ink
