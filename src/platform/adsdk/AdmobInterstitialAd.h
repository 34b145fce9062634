#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/AdmobFullScreenAd.h"

namespace ink {

// An "Admob" interstitial: a full-screen ad shown between steps of play, with a close button from the start.
class AdmobInterstitialAd : public AdmobFullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AdmobInterstitialAd> ad, std::optional<AdmobAdError> error)>;

  // Answers after the profile's latency with an ad, or with none and the error.
  static void Load(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback callback);
  void Show();

 private:
  explicit AdmobInterstitialAd(AdmobResponseInfo info) : AdmobFullScreenAd(Format::Interstitial, std::move(info)) {}
};

}  // namespace ink
