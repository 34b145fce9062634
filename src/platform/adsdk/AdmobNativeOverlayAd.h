#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdmobAdError.h"
#include "platform/adsdk/AdmobAdRequest.h"
#include "platform/adsdk/AdmobAdSize.h"
#include "platform/adsdk/AdmobAdValue.h"
#include "platform/adsdk/AdmobNativeAdOptions.h"
#include "platform/adsdk/AdmobNativeTemplateStyle.h"
#include "platform/adsdk/AdmobResponseInfo.h"
#include "platform/ui/UiRect.h"

namespace ink {

class TestLandingPageView;
class TestNativeCardView;

// An "Admob" native overlay ad: a small card the SDK draws over the game from a template. RenderTemplate places
// it (size and position in dp, measured from the screen's top-left corner to the card's); Show makes it visible.
// Its events, raised on the main thread: impression recorded and paid the first time it shows; clicked, then
// full-screen content opened for the advertiser's page and closed when the player comes back.
class AdmobNativeOverlayAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AdmobNativeOverlayAd> ad, std::optional<AdmobAdError> error)>;

  static void Load(const std::string& adUnitId, const AdmobAdRequest& request, const AdmobNativeAdOptions& options,
                   LoadCallback callback);
  ~AdmobNativeOverlayAd();
  AdmobNativeOverlayAd(const AdmobNativeOverlayAd&) = delete;
  AdmobNativeOverlayAd& operator=(const AdmobNativeOverlayAd&) = delete;

  AdEvent<AdmobAdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;

  // Draws the card anew (hidden, or visible if it was); `x` and `y` put its top-left corner.
  void RenderTemplate(const AdmobNativeTemplateStyle& style, AdmobAdSize size, int x, int y);
  void Show();
  void Hide();
  void Destroy();
  AdmobResponseInfo GetResponseInfo() const { return responseInfo_; }

  bool IsRendered() const { return card_ != nullptr; }
  bool IsVisible() const;
  bool IsDestroyed() const { return destroyed_; }
  UiRect RenderedRect() const { return rendered_; }  // in dp
  const AdmobNativeTemplateStyle& RenderedStyle() const { return style_; }
  const AdmobNativeAdOptions& Options() const { return options_; }

 private:
  struct Key {};

 public:
  AdmobNativeOverlayAd(Key, AdmobResponseInfo info, AdmobNativeAdOptions options);

 private:
  void OpenLandingPage();

  std::weak_ptr<AdmobNativeOverlayAd> self_;
  AdmobResponseInfo responseInfo_;
  AdmobNativeAdOptions options_;
  AdmobNativeTemplateStyle style_;
  UiRect rendered_;
  bool shown_ = false;
  bool destroyed_ = false;
  bool impressionRecorded_ = false;
  std::unique_ptr<TestNativeCardView> card_;
  std::unique_ptr<TestLandingPageView> landing_;
};

}  // namespace ink
