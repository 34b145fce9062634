#pragma once

#include <memory>
#include <string>

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdmobAdError.h"
#include "platform/adsdk/AdmobAdPosition.h"
#include "platform/adsdk/AdmobAdRequest.h"
#include "platform/adsdk/AdmobAdSize.h"
#include "platform/adsdk/AdmobAdValue.h"
#include "platform/adsdk/AdmobResponseInfo.h"
#include "platform/ui/UiRect.h"

namespace ink {

class TestAdBoxView;
class TestExpandedBannerView;
class TestLandingPageView;

// An "Admob" banner view: a strip across the top or bottom of the screen. A loaded view becomes visible without a
// separate show; Hide and Show do not unload it. Its events, raised on the main thread:
//   loaded, then (while visible) impression recorded and paid; or failed to load
//   clicked, then full-screen content opened for the advertiser's page, and closed when the player comes back
// A view loaded with the extra "collapsible" opens expanded over most of the screen (full-screen content opened)
// unless its "collapsible_request_id" has expanded before, and collapses to the strip with its button (closed).
class AdmobBannerView {
 public:
  static std::shared_ptr<AdmobBannerView> Create(std::string adUnitId, AdmobAdSize size, AdmobAdPosition position);
  ~AdmobBannerView();
  AdmobBannerView(const AdmobBannerView&) = delete;
  AdmobBannerView& operator=(const AdmobBannerView&) = delete;

  AdEvent<> OnAdLoaded;
  AdEvent<AdmobAdError> OnAdFailedToLoad;
  AdEvent<AdmobAdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;

  // A new request replaces an answer still on its way; a failed one leaves the ad already shown in place.
  void LoadAd(const AdmobAdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  AdmobResponseInfo GetResponseInfo() const { return responseInfo_; }

  const std::string& AdUnitId() const { return adUnitId_; }
  AdmobAdSize Size() const { return size_; }
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const;
  bool IsCollapsible() const { return collapsible_; }
  bool IsExpanded() const;
  bool IsDestroyed() const { return destroyed_; }
  UiRect ScreenRect() const;  // in dp: where the strip is drawn

 private:
  struct Key {};

 public:
  AdmobBannerView(Key, std::string adUnitId, AdmobAdSize size, AdmobAdPosition position);

 private:
  void OnLoaded(const AdmobAdRequest& request, AdmobResponseInfo info);
  void UpdateVisibility();
  void RecordImpression();
  void OpenLandingPage();
  void Collapse();

  std::weak_ptr<AdmobBannerView> self_;
  std::string adUnitId_;
  AdmobAdSize size_;
  AdmobAdPosition position_;
  AdmobResponseInfo responseInfo_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool collapsible_ = false;
  bool impressionRecorded_ = false;  // the current ad has been on screen
  uint32_t loadGeneration_ = 0;
  std::unique_ptr<TestAdBoxView> strip_;
  std::unique_ptr<TestExpandedBannerView> expanded_;
  std::unique_ptr<TestLandingPageView> landing_;
};

}  // namespace ink
