#include "platform/adsdk/AdmobAppOpenAd.h"

#include <utility>

namespace ink {

void AdmobAppOpenAd::Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback) {
  (void)request;  // the test network fills whatever the request asks for
  LoadAd<AdmobAppOpenAd>(adUnitId, std::move(callback), [](AdmobResponseInfo info) {
    return std::shared_ptr<AdmobAppOpenAd>(new AdmobAppOpenAd(std::move(info)));
  });
}

void AdmobAppOpenAd::Show() { ShowContent(nullptr); }

}  // namespace ink
