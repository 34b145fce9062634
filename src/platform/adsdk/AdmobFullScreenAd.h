#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdmobAdError.h"
#include "platform/adsdk/AdmobAdRequest.h"
#include "platform/adsdk/AdmobAdValue.h"
#include "platform/adsdk/AdmobResponseInfo.h"
#include "platform/adsdk/AdmobReward.h"
#include "platform/adsdk/TestFullScreenAdView.h"

namespace ink {

class FullScreenAdPresentation;

// What the "Admob" interstitial, rewarded and app-open ads share. An ad object exists only once a load has
// filled; it shows once. Its events, raised on the main thread:
//   shown:          full-screen content opened, impression recorded, paid
//   clicked:        clicked (the advertiser's page opens over the ad)
//   closed:         full-screen content closed, after the player closed it
//   failed to open: full-screen content failed, instead of opened (the ad is spent)
// Destroying the ad takes it off the screen and stops its events; handlers already running finish.
class AdmobFullScreenAd : public std::enable_shared_from_this<AdmobFullScreenAd> {
 public:
  virtual ~AdmobFullScreenAd();
  AdmobFullScreenAd(const AdmobFullScreenAd&) = delete;
  AdmobFullScreenAd& operator=(const AdmobFullScreenAd&) = delete;

  AdEvent<AdmobAdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<AdmobAdError> OnAdFullScreenContentFailed;

  // Loaded, not yet shown and not destroyed.
  bool CanShowAd() const;
  void Destroy();
  AdmobResponseInfo GetResponseInfo() const { return responseInfo_; }

  bool IsShowing() const;
  bool IsDestroyed() const { return destroyed_; }

 protected:
  using Format = TestFullScreenAdView::Format;
  using Answer = std::function<void(std::optional<AdmobAdError> error, AdmobResponseInfo info)>;

  AdmobFullScreenAd(Format format, AdmobResponseInfo info);

  // After the profile's latency: an error, or the response of a filled request.
  static void LoadUnit(const std::string& adUnitId, Answer answer);
  // LoadUnit for one kind of ad: `make` turns a filled response into the ad handed to `callback`.
  template <typename Ad, typename Make>
  static void LoadAd(const std::string& adUnitId,
                     std::function<void(std::shared_ptr<Ad>, std::optional<AdmobAdError>)> callback, Make make) {
    LoadUnit(adUnitId, [callback = std::move(callback), make](std::optional<AdmobAdError> error,
                                                              AdmobResponseInfo info) {
      if (!callback) return;
      if (error) {
        callback(nullptr, error);
        return;
      }
      callback(make(std::move(info)), std::nullopt);
    });
  }
  void ShowContent(std::function<void(AdmobReward)> onUserEarnedReward);

 private:
  void Raise(const AdEvent<>& event);
  void OnClosed();

  Format format_;
  AdmobResponseInfo responseInfo_;
  bool shown_ = false;
  bool destroyed_ = false;
  std::unique_ptr<FullScreenAdPresentation> presentation_;
};

}  // namespace ink
