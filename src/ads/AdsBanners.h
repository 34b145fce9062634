#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdReloadBackoff.h"
#include "platform/adsdk/AdmobBannerView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"

namespace ink {

class AdEventSubscriptions;
class AdsController;

// The ads that sit on screen beside play: the standard and the collapsible "Admob" banner at the bottom, the
// "Applovin" banner behind them, and the "Applovin" MREC that the settings and win popups show. A part of the ads
// controller, whose operations of the same names lead here.
class AdsBanners {
 public:
  // A failed MREC is created again after this long, doubling while it keeps failing.
  static constexpr int64_t kMrecFirstRetryMs = 1000;

  explicit AdsBanners(AdsController& ads) : ads_(ads) {}
  AdsBanners(const AdsBanners&) = delete;
  AdsBanners& operator=(const AdsBanners&) = delete;

  std::shared_ptr<AdmobBannerView> bannerView;
  std::shared_ptr<AdmobBannerView> bannerViewCollapse;
  bool isLoadBannerByFailed = false;

  void LoadBannerAd();
  void DestroyBannerAd();
  void HideBannerAds();
  void ShowBannerAds();
  void LoadBannerCollap();
  void LoadBannerCollapWithDelay(float time);
  Routine IELoadBanner(float time);
  // Five groups of five random digits joined by "-": a new one for every collapsible load, so that each load may
  // expand once.
  static std::string RandomIDForBannerCollap();

  // The "Applovin" banner as its SDK starts: bottom centre, not adaptive, on black.
  void CreateApplovinBanner();
  void LoadBannerAdApplovin();
  void ShowBannerAdApplovin();
  void HideBannerAdApplovin();
  void DestroyBannerAdApplovin();
  void CreateMREC();
  // Shows the MREC 0.1 s later, once the popup that asks for it is on screen.
  void ShowMRECAds();
  void HideMREAds();
  void DestroyMREAds();

  // The "Applovin" handlers of the banner and of the MREC, each followed by its unit's auto-refresh; the start-up
  // registers them in its own order, between the others.
  void ListenToApplovinBanner(AdEventSubscriptions& handlers);
  void ListenToMRec(AdEventSubscriptions& handlers);

  // The controller is going: its banner views raise nothing more.
  void DestroyLoaded();

 private:
  void ListenToBannerEvents(AdmobBannerView& view, bool collapsible);
  void ResetDrawLineGame();
  Routine IEShowMRECAds();
  void OnMRecAdLoadFailedEvent();
  // Ends early once `alive` (the controller this is part of) is gone.
  Task<> RecreateMRECAfter(Ref<AdsController> alive, int64_t delayMs, uint64_t creation);

  AdsController& ads_;
  // The wait before a failed MREC is created again.
  AdReloadBackoff mrecBackoff_{kMrecFirstRetryMs};
  uint64_t mrecCreations_ = 0;                 // CreateMREC calls so far
  std::optional<uint64_t> mrecRecreateAfter_;  // the creation whose failure waits out its back-off
};

}  // namespace ink
