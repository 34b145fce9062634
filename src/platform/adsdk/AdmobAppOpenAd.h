#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/AdmobFullScreenAd.h"

namespace ink {

// An "Admob" app-open ad: a full-screen ad shown while the app opens or returns, closed with its button or with
// "Continue to app".
class AdmobAppOpenAd : public AdmobFullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AdmobAppOpenAd> ad, std::optional<AdmobAdError> error)>;

  // Answers after the profile's latency with an ad, or with none and the error.
  static void Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback);
  void Show();

 private:
  explicit AdmobAppOpenAd(AdmobResponseInfo info) : AdmobFullScreenAd(Format::AppOpen, std::move(info)) {}
};

}  // namespace ink
