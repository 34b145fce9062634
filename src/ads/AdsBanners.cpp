/*
 * Runs the ads that stay on screen beside play. The "Admob" views are objects held here, while the
 * "Applovin" banner and MREC are addressed by unit id through their SDK. The networks take turns
 * at the bottom: an "Admob" view that loads hides the "Applovin" banner, showing "Applovin"
 * destroys the standard "Admob" view, and a failed "Applovin" load asks "Admob" again. A failed
 * MREC is created anew after a back-off, and a creation count tells whether that wait is still
 * current.
 */
#include "ads/AdsBanners.h"

#include <string>

#include "ads/AdEventSubscriptions.h"
#include "ads/AdsController.h"
#include "analytics/TrackingManager.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomGenerator.h"
#include "platform/engine/TaskScheduler.h"

namespace ink {

void AdsBanners::DestroyLoaded() {
  // The views' own events hold handlers on this part of the controller: a destroyed view raises nothing more.
  if (bannerView) bannerView->Destroy();
  if (bannerViewCollapse) bannerViewCollapse->Destroy();
  bannerView = nullptr;
  bannerViewCollapse = nullptr;
}

// ---- the "Admob" banners ----

void AdsBanners::LoadBannerAd() {
  DestroyBannerAd();
  bannerView = AdmobBannerView::Create(ads_.bannerId, AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth),
                                       AdmobAdPosition::Bottom);
  if (!bannerView) return;
  ListenToBannerEvents(*bannerView, false);
  const AdmobAdRequest request = ads_.MakeRequest();
  Log::Info("Loading banner Ad !!");
  // With ads switched off the view exists but asks for nothing, so a non-null bannerView does not
  // mean that an ad is loaded.
  if (AdsController::AdsAvailableNow()) bannerView->LoadAd(request);
}

void AdsBanners::DestroyBannerAd() {
  if (!bannerView) return;
  Log::Info("Destroying banner Ad");
  bannerView->Destroy();
  bannerView = nullptr;
}

// The view stays alive while hidden, so ShowBannerAds can bring the same one back; after
// DestroyBannerAd both do nothing until the next LoadBannerAd.
void AdsBanners::HideBannerAds() {
  if (!bannerView) return;
  Log::Info("Hiding banner Ad");
  bannerView->Hide();
}

void AdsBanners::ShowBannerAds() {
  if (!bannerView) return;
  Log::Info("Showing banner Ad");
  bannerView->Show();
}

void AdsBanners::LoadBannerCollap() {
  Log::Info("Show banner collap");
  if (bannerViewCollapse) {
    Log::Info("Destroying banner view.");
    bannerViewCollapse->Destroy();
    bannerViewCollapse = nullptr;
  }
  bannerViewCollapse = AdmobBannerView::Create(
      ads_.bannerCollapseId, AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth), AdmobAdPosition::Bottom);
  if (!bannerViewCollapse) return;
  ListenToBannerEvents(*bannerViewCollapse, true);
  // Built by hand rather than with MakeRequest, so the request keyword is not part of it.
  AdmobAdRequest request;
  request.extras["collapsible"] = "bottom";
  request.extras["collapsible_request_id"] = RandomIDForBannerCollap();
  if (AdsController::AdsAvailableNow()) bannerViewCollapse->LoadAd(request);
}

void AdsBanners::LoadBannerCollapWithDelay(float time) { ads_.StartRoutine(IELoadBanner(time)); }

Routine AdsBanners::IELoadBanner(float time) {
  co_await WaitForSeconds(time);
  LoadBannerCollap();
}

// The generator is built at the first call and kept for the whole process, so later calls continue
// one sequence and a seed changed afterwards has no effect here.
std::string AdsBanners::RandomIDForBannerCollap() {
  // Its own generator: asking for banners must not move the game's random sequence (bees, knockbacks).
  static RandomGenerator digits(Engine::Exists() ? Engine::Instance().Config().seed ^ 0xBA77E5ULL : 0xBA77E5ULL);
  std::string id;
  for (int group = 0; group < 5; ++group) {
    for (int d = 0; d < 5; ++d) id += std::to_string(digits.Range(0, 10));
    // Dashes follow groups 0 to 3 only: 25 digits and 4 dashes give 29 characters, with no dash at
    // the end.
    if (group < 4) id += '-';
  }
  return id;
}

void AdsBanners::ListenToBannerEvents(AdmobBannerView& view, bool collapsible) {
  // A raw pointer, because the handler is stored in the view's own event: capturing the shared_ptr
  // there would make the view keep itself alive.
  AdmobBannerView* source = &view;
  view.OnAdLoaded += [this, source, collapsible] {
    if (collapsible) isLoadBannerByFailed = false;
    Log::Info("Banner view loaded an ad with response : " + source->GetResponseInfo().ToString());
    HideBannerAdApplovin();
    // Both "Admob" views sit at the bottom, so a loaded collapsible one hides the standard banner;
    // if its load fails, the next handler shows that banner again.
    if (collapsible) HideBannerAds();
  };
  view.OnAdFailedToLoad += [this, collapsible](AdmobAdError error) {
    Log::Error("Banner view failed to load an ad with error : " + error.ToString());
    if (collapsible) ShowBannerAds();
  };
  view.OnAdPaid += [](AdmobAdValue value) {
    Log::Info("Banner view paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  view.OnAdImpressionRecorded += [] { Log::Info("Banner view recorded an impression."); };
  view.OnAdClicked += [this] {
    if (!AdsController::AdsOpenWhenClickAdsNow()) ads_.isShowingAdsDontChangeState = true;
    Log::Info("Banner view was clicked.");
  };
  view.OnAdFullScreenContentOpened += [this, collapsible] {
    if (collapsible) ResetDrawLineGame();
    Log::Info("Banner view full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::instance.Get()) {
      if (collapsible) {
        tracking->ad_banner_collap_show();
      } else {
        tracking->ad_banner_show("Admob");
      }
    }
  };
  view.OnAdFullScreenContentClosed += [this, collapsible] {
    if (collapsible) {
      Log::Info("Banner collap view full screen content closed.");
      return;
    }
    ads_.isShowingAdsDontChangeState = false;
    Log::Info("Banner view full screen content closed.");
  };
}

void AdsBanners::ResetDrawLineGame() {
  Log::Info("Start reset draw line");
  // Only a level's line drawer listens: the home scene has none.
  if (ads_.OnResetDrawLineGame.ListenerCount() == 0) {
    Log::Info("Stop reset draw line because not found");
    return;
  }
  ads_.OnResetDrawLineGame.Invoke();
}

// ---- the "Applovin" banner ----

void AdsBanners::ListenToApplovinBanner(AdEventSubscriptions& handlers) {
  handlers.Add(ApplovinCallbacks::Banner().OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) {
    ads_.RestartAdsApplovin();
    // LoadBannerAd replaces any standard view still there, so repeated failures leave no more than
    // one.
    LoadBannerAd();
  });
  ApplovinSdk::StartBannerAutoRefresh(ads_.bannerAdUnitIdApplovin);
}

// Runs when the SDK reports itself initialized; RestartAds makes a new MREC but no new banner.
void AdsBanners::CreateApplovinBanner() {
  ApplovinSdk::CreateBanner(ads_.bannerAdUnitIdApplovin, ApplovinAdViewPosition::BottomCenter);
  ApplovinSdk::SetBannerExtraParameter(ads_.bannerAdUnitIdApplovin, "adaptive_banner", "false");
  ApplovinSdk::SetBannerBackgroundColor(ads_.bannerAdUnitIdApplovin, Color{0.0f, 0.0f, 0.0f, 1.0f});
}

void AdsBanners::LoadBannerAdApplovin() { ApplovinSdk::LoadBanner(ads_.bannerAdUnitIdApplovin); }

void AdsBanners::ShowBannerAdApplovin() {
  // Only the standard view gives way here; a collapsible one is left as it is. The show is tracked
  // when it is asked for, whether or not an ad has been filled.
  DestroyBannerAd();
  if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ad_banner_show("Applovin");
  ApplovinSdk::ShowBanner(ads_.bannerAdUnitIdApplovin);
}

void AdsBanners::HideBannerAdApplovin() {
  // Before the SDK has started there is no "Applovin" banner to hide.
  if (ads_.isApplovinInited) ApplovinSdk::HideBanner(ads_.bannerAdUnitIdApplovin);
}

void AdsBanners::DestroyBannerAdApplovin() { ApplovinSdk::DestroyBanner(ads_.bannerAdUnitIdApplovin); }

// ---- the MREC ----

void AdsBanners::ListenToMRec(AdEventSubscriptions& handlers) {
  ApplovinAdViewEvents& mrec = ApplovinCallbacks::MRec();
  handlers.Add(mrec.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) {
    Log::Info("MREC ads loaded");
    mrecBackoff_.Filled();
  });
  handlers.Add(mrec.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) { OnMRecAdLoadFailedEvent(); });
  handlers.Add(mrec.OnAdClickedEvent, [](std::string, ApplovinAdInfo) { Log::Info("MREC ads clicked event"); });
  handlers.Add(mrec.OnAdExpandedEvent, [](std::string, ApplovinAdInfo) { Log::Info("MREC ads expanded event"); });
  handlers.Add(mrec.OnAdCollapsedEvent, [](std::string, ApplovinAdInfo) { Log::Info("MREC ads collapsed event"); });
  ApplovinSdk::StartMRecAutoRefresh(ads_.mrecAdUnitId);
}

void AdsBanners::CreateMREC() {
  Log::Info("Crete MREC ads");
  // Every creation counts, whoever asks for it, so a retry still waiting on an older one finds the
  // number moved on and stands down.
  ++mrecCreations_;
  ApplovinSdk::CreateMRec(ads_.mrecAdUnitId, ApplovinAdViewPosition::TopCenter);
}

void AdsBanners::OnMRecAdLoadFailedEvent() {
  Log::Info("MREC ads load failed so recreate mrec");
  // Created again at once, an MREC with nothing to fill was asked for as fast as the network could answer. Its
  // own refresh may fail again while it waits: one wait per MREC.
  if (mrecRecreateAfter_ == mrecCreations_) return;
  // Example: creation 1 fails, so 1 is stored and a wait of 1000 ms starts; a refresh failing
  // meanwhile finds 1 equal to 1 and returns. The retry makes creation 2, whose failure no longer
  // matches 1 and starts the next wait, of 2000 ms if nothing loaded in between.
  mrecRecreateAfter_ = mrecCreations_;
  mrecBackoff_.Failed();
  RecreateMRECAfter(Ref<AdsController>(&ads_), mrecBackoff_.DelayMs(), mrecCreations_);
}

// The arguments are taken by value so that they live in the coroutine while it waits. After the
// wait, alive must be tested before mrecCreations_, which is a member of an object that goes with
// the controller.
Task<> AdsBanners::RecreateMRECAfter(Ref<AdsController> alive, int64_t delayMs, uint64_t creation) {
  co_await Delay(delayMs);
  // One created meanwhile (the network came back) stands in for this one.
  if (!alive || mrecCreations_ != creation) co_return;
  CreateMREC();
}

void AdsBanners::ShowMRECAds() { ads_.StartRoutine(IEShowMRECAds()); }

Routine AdsBanners::IEShowMRECAds() {
  co_await WaitForSeconds(0.1f);
  Log::Info("Show MREC ads");
  ApplovinSdk::ShowMRec(ads_.mrecAdUnitId);
}

void AdsBanners::HideMREAds() {
  Log::Info("Hide MREC ads");
  ApplovinSdk::HideMRec(ads_.mrecAdUnitId);
}

void AdsBanners::DestroyMREAds() {
  Log::Info("Destroy MREC ads");
  ApplovinSdk::DestroyMRec(ads_.mrecAdUnitId);
}

}  // namespace ink
