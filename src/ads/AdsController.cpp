#include "ads/AdsController.h"

#include <utility>

#include "ads/AdsSettings.h"
#include "analytics/TrackingManager.h"
#include "gameplay/LinesDrawer.h"
#include "net/NetworkUtil.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RandomGenerator.h"
#include "platform/engine/TaskScheduler.h"
#include "settings/GameManager.h"

namespace ink {
namespace {

constexpr int64_t kReloadOnlineDelayMs = 10000;

bool AdsAvailable() {
  GameManager* game = GameManager::GetInstance();
  return !game || game->isAdsAvailable;
}

bool AdsOpenWhenClickAds() {
  GameManager* game = GameManager::GetInstance();
  return !game || game->adsOpenWhenClickAds;
}

TrackingManager* Tracking() { return TrackingManager::Instance(); }

void RunAll(std::vector<AdsController::Action> actions) {
  for (const AdsController::Action& action : actions)
    if (action) action();
}

}  // namespace

AdsController::AdsController(const AdsController& other)
    : Behaviour(other),
      bannerId(other.bannerId),
      interId(other.interId),
      rewardId(other.rewardId),
      openAdsId(other.openAdsId),
      nativeAdsId(other.nativeAdsId),
      bannerCollapseId(other.bannerCollapseId),
      bannerAdUnitIdApplovin(other.bannerAdUnitIdApplovin),
      rewardAdUnitIdApplovin(other.rewardAdUnitIdApplovin),
      interAdUnitIdApplovin(other.interAdUnitIdApplovin),
      mrecAdUnitId(other.mrecAdUnitId),
      requestKeyword_(other.requestKeyword_),
      applovinSdkKey_(other.applovinSdkKey_) {}

void AdsController::ApplySettings(const Settings::Ads& ads) {
  bannerId = ads.admob.bannerId;
  interId = ads.admob.interId;
  rewardId = ads.admob.rewardId;
  openAdsId = ads.admob.openAdsId;
  nativeAdsId = ads.admob.nativeAdsId;
  bannerCollapseId = ads.admob.bannerCollapseId;
  bannerAdUnitIdApplovin = ads.applovin.bannerId;
  rewardAdUnitIdApplovin = ads.applovin.rewardId;
  interAdUnitIdApplovin = ads.applovin.interId;
  mrecAdUnitId = ads.applovin.mrecId;
  requestKeyword_ = ads.requestKeyword;
  applovinSdkKey_ = ads.applovin.sdkKey;
}

void AdsController::OnCreate() { ApplySettings(AdsSettings::Get()); }

void AdsController::OnDestroy() {
  UnregisterApplovinHandlers();
  // The ads' own events hold handlers on this controller: a destroyed ad raises nothing more.
  if (interstitialAd) interstitialAd->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
  if (bannerView) bannerView->Destroy();
  if (bannerViewCollapse) bannerViewCollapse->Destroy();
  bannerView = nullptr;
  bannerViewCollapse = nullptr;
  interstitialAd = nullptr;
  rewardedAd = nullptr;
}

AdmobAdRequest AdsController::MakeRequest() const {
  AdmobAdRequest request;
  if (!requestKeyword_.empty()) request.keywords.insert(requestKeyword_);
  return request;
}

// ---- start-up ----

void AdsController::InitMobileAds() {
  isAdmobInited = true;
  LoadBannerAd();
  LoadInterstitialAd();
  LoadRewardedAd();
  StartApplovinSdk();
  RegisterApplovinHandlers();
}

void AdsController::StartApplovinSdk() {
  ApplovinSdk::SetSdkKey(applovinSdkKey_);
  ApplovinSdk::InitializeSdk();
}

void AdsController::RestartAds() {
  Log::Info("Restart Ads");
  Log::Info("Ads Initialising");
  LoadBannerAd();
  LoadInterstitialAd();
  LoadRewardedAd();
  if (isApplovinInited) {
    LoadInterstitialApplovin();
    LoadRewardedAdApplovin();
    CreateMREC();
  } else {
    StartApplovinSdk();
  }
  if (TrackingManager* tracking = Tracking()) tracking->ActionReconnectNetwork();
}

void AdsController::RegisterApplovinHandlers() {
  // A second start-up (consent and a later one) would otherwise run every handler twice per event.
  UnregisterApplovinHandlers();
  auto subscribe = [this](auto& event, auto handler) {
    const auto id = event.Add(std::move(handler));
    applovinUnsubscribers_.push_back([&event, id] { event.Remove(id); });
  };
  subscribe(ApplovinCallbacks::OnSdkInitializedEvent(), [this](ApplovinSdkConfiguration) { OnApplovinSdkInitialized(); });

  ApplovinRewardedAdEvents& rewarded = ApplovinCallbacks::Rewarded();
  subscribe(rewarded.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) { retryAttempt = 0; });
  subscribe(rewarded.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) { StartReload(ReloadKind::Applovin); });
  subscribe(rewarded.OnAdHiddenEvent, [this](std::string, ApplovinAdInfo) {
    isShowingAdsDontChangeState = false;
    LoadRewardedAd();
  });
  subscribe(rewarded.OnAdDisplayFailedEvent, [this](std::string, ApplovinErrorInfo, ApplovinAdInfo) { LoadRewardedAd(); });
  subscribe(rewarded.OnAdReceivedRewardEvent,
            [this](std::string, ApplovinReward, ApplovinAdInfo) { OnRewardedAdReceivedRewardEvent(); });

  subscribe(ApplovinCallbacks::Banner().OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) {
    StartReload(ReloadKind::Applovin);
    LoadBannerAd();
  });
  ApplovinSdk::StartBannerAutoRefresh(bannerAdUnitIdApplovin);

  ApplovinFullScreenAdEvents& inter = ApplovinCallbacks::Interstitial();
  subscribe(inter.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) { retryAttempt = 0; });
  subscribe(inter.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) { StartReload(ReloadKind::Applovin); });
  subscribe(inter.OnAdHiddenEvent, [this](std::string, ApplovinAdInfo) { OnInterstitialHiddenEvent(); });
  subscribe(inter.OnAdDisplayFailedEvent,
            [this](std::string, ApplovinErrorInfo, ApplovinAdInfo) { LoadInterstitialApplovin(); });

  ApplovinAdViewEvents& mrec = ApplovinCallbacks::MRec();
  subscribe(mrec.OnAdLoadedEvent, [](std::string, ApplovinAdInfo) { Log::Info("MREC ads loaded"); });
  subscribe(mrec.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) {
    Log::Info("MREC ads load failed so recreate mrec");
    CreateMREC();
  });
  subscribe(mrec.OnAdClickedEvent, [](std::string, ApplovinAdInfo) { Log::Info("MREC ads clicked event"); });
  subscribe(mrec.OnAdExpandedEvent, [](std::string, ApplovinAdInfo) { Log::Info("MREC ads expanded event"); });
  subscribe(mrec.OnAdCollapsedEvent, [](std::string, ApplovinAdInfo) { Log::Info("MREC ads collapsed event"); });
  ApplovinSdk::StartMRecAutoRefresh(mrecAdUnitId);
}

void AdsController::UnregisterApplovinHandlers() {
  for (const std::function<void()>& unsubscribe : applovinUnsubscribers_) unsubscribe();
  applovinUnsubscribers_.clear();
}

void AdsController::OnApplovinSdkInitialized() {
  Log::Info("AppLovin SDK is initialized, start loading ads");
  isApplovinInited = true;
  ApplovinSdk::CreateBanner(bannerAdUnitIdApplovin, ApplovinAdViewPosition::BottomCenter);
  ApplovinSdk::SetBannerExtraParameter(bannerAdUnitIdApplovin, "adaptive_banner", "false");
  ApplovinSdk::SetBannerBackgroundColor(bannerAdUnitIdApplovin, Color{0.0f, 0.0f, 0.0f, 1.0f});
  LoadInterstitialApplovin();
  LoadRewardedAdApplovin();
  CreateMREC();
}

// ---- reload tasks ----

bool& AdsController::PendingFlag(ReloadKind kind) {
  switch (kind) {
    case ReloadKind::Inter: return interReloadPending_;
    case ReloadKind::Reward: return rewardReloadPending_;
    case ReloadKind::Applovin: break;
  }
  return applovinReloadPending_;
}

void AdsController::StartReload(ReloadKind kind) {
  // Repeated failures while a run waits would otherwise multiply the pending runs.
  bool& pending = PendingFlag(kind);
  if (pending) return;
  pending = true;
  ReloadAds(Ref<AdsController>(this), kind);
}

Task<> AdsController::ReloadAds(Ref<AdsController> self, ReloadKind kind) {
  const char* startLine = kind == ReloadKind::Inter    ? "Run Reload Inter Ads"
                          : kind == ReloadKind::Reward ? "Run Reload Reward Ads"
                                                       : "Run Reload Applovin Ads";
  const int64_t offlineDelayMs = kind == ReloadKind::Inter ? 4000 : kind == ReloadKind::Reward ? 2000 : 64000;
  while (true) {
    Log::Error(startLine);
    const bool online = co_await NetworkUtil::GetInternetStatus();
    Log::Error("Wait Run ReloadAds Result");
    if (!self) co_return;
    if (online) break;
    co_await Delay(offlineDelayMs);
    if (!self) co_return;
  }
  co_await Delay(kReloadOnlineDelayMs);
  AdsController* ads = self.Get();
  if (!ads) co_return;
  // Lowered before the load, so that its failure can start the next run.
  ads->PendingFlag(kind) = false;
  switch (kind) {
    case ReloadKind::Inter: ads->LoadInterstitialAd(); break;
    case ReloadKind::Reward: ads->LoadRewardedAd(); break;
    case ReloadKind::Applovin:
      if (ads->isApplovinInited) {
        ads->LoadInterstitialApplovin();
        ads->LoadRewardedAdApplovin();
      } else {
        ads->StartApplovinSdk();
      }
      break;
  }
}

// ---- interstitial ----

void AdsController::LoadInterstitialAd() {
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd = nullptr;
  }
  Ref<AdsController> self(this);
  AdmobInterstitialAd::Load(interId, MakeRequest(),
                            [self](std::shared_ptr<AdmobInterstitialAd> ad, std::optional<AdmobAdError> error) {
                              AdsController* ads = self.Get();
                              if (!ads) {
                                if (ad) ad->Destroy();
                                return;
                              }
                              if (!ad || error) {
                                Log::Error("Interstitial ad failed to load" + (error ? error->ToString() : std::string()));
                                ads->StartReload(ReloadKind::Inter);
                                return;
                              }
                              Log::Info("Interstitial ad loaded successfully " + ad->GetResponseInfo().ToString());
                              ads->interstitialAd = ad;
                              ads->InterstitialEvent(ad);
                            });
}

void AdsController::InterstitialEvent(const std::shared_ptr<AdmobInterstitialAd>& ad) {
  if (!ad) return;
  ad->OnAdPaid += [](AdmobAdValue value) {
    Log::Info("Interstitial ad paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad->OnAdImpressionRecorded += [] { Log::Info("Interstitial ad recorded an impression."); };
  ad->OnAdClicked += [] { Log::Info("Interstitial ad was clicked."); };
  ad->OnAdFullScreenContentOpened += [] {
    Log::Info("Interstitial ad full screen content opened.");
    if (TrackingManager* tracking = Tracking()) tracking->ad_inter_show("Admob");
  };
  ad->OnAdFullScreenContentClosed += [this] {
    isShowingAdsDontChangeState = false;
    Log::Info("Interstitial ad full screen content closed.");
    LoadInterstitialAd();
  };
  ad->OnAdFullScreenContentFailed += [this](AdmobAdError error) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    LoadInterstitialAd();
  };
}

void AdsController::ShowInterstitialAd(Action action) {
  if (!AdsAvailable()) {
    if (action) action();
    return;
  }
  if (interstitialAd && interstitialAd->CanShowAd()) {
    if (!AdsOpenWhenClickAds()) isShowingAdsDontChangeState = true;
    AttachFollowUp(*interstitialAd, std::move(action));
    interstitialAd->Show();
    return;
  }
  ShowInterstitialAdApplovin(std::move(action));
  Log::Error("Interstitial ad admob not ready");
}

void AdsController::ShowInterstitialAdApplovin(Action action) {
  if (ApplovinSdk::IsInterstitialReady(interAdUnitIdApplovin)) {
    Log::Info("Show interstitial ad applovin");
    if (TrackingManager* tracking = Tracking()) tracking->ad_inter_show("Applovin");
    OnInterstitialHidden.push_back(std::move(action));
    ApplovinSdk::ShowInterstitial(interAdUnitIdApplovin);
    return;
  }
  Log::Warning("Interstitial ad applovin is not ready. Make sure to load it before showing.");
  if (action) action();
  LoadInterstitialApplovin();
}

void AdsController::OnInterstitialHiddenEvent() {
  isShowingAdsDontChangeState = false;
  // Taken out first: an action may ask for the next interstitial, which adds to a fresh list.
  RunAll(std::exchange(OnInterstitialHidden, {}));
  Log::Info("Action in interstitial invoked");
  LoadInterstitialApplovin();
}

void AdsController::LoadInterstitialApplovin() { ApplovinSdk::LoadInterstitial(interAdUnitIdApplovin); }

// ---- rewarded ----

void AdsController::LoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd = nullptr;
  }
  Ref<AdsController> self(this);
  AdmobRewardedAd::Load(rewardId, MakeRequest(),
                        [self](std::shared_ptr<AdmobRewardedAd> ad, std::optional<AdmobAdError> error) {
                          AdsController* ads = self.Get();
                          if (!ads) {
                            if (ad) ad->Destroy();
                            return;
                          }
                          if (!ad || error) {
                            Log::Error("Reward fialed to load" + (error ? error->ToString() : std::string()));
                            ads->StartReload(ReloadKind::Reward);
                            return;
                          }
                          Log::Info("Rewarded ad loaded");
                          ads->rewardedAd = ad;
                          ads->RewardedAdEvent(ad);
                        });
}

void AdsController::RewardedAdEvent(const std::shared_ptr<AdmobRewardedAd>& ad) {
  if (!ad) return;
  ad->OnAdPaid += [](AdmobAdValue value) {
    Log::Info("Rewarded ad paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad->OnAdImpressionRecorded += [] { Log::Info("Rewarded ad recorded an impression."); };
  ad->OnAdClicked += [] { Log::Info("Rewarded ad was clicked."); };
  ad->OnAdFullScreenContentOpened += [] {
    Log::Info("Rewarded ad full screen content opened.");
    if (TrackingManager* tracking = Tracking()) tracking->ad_reward_show("Admob");
  };
  ad->OnAdFullScreenContentClosed += [this] {
    isShowingAdsDontChangeState = false;
    Log::Info("Rewarded ad full screen content closed.");
    LoadRewardedAd();
  };
  ad->OnAdFullScreenContentFailed += [this](AdmobAdError error) {
    Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    LoadRewardedAd();
  };
}

bool AdsController::CanShowRewardAd() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdsController::ShowRewardAd(Action action) {
  if (rewardedAd && rewardedAd->CanShowAd()) {
    AttachFollowUp(*rewardedAd, std::move(action));
    if (!AdsOpenWhenClickAds()) isShowingAdsDontChangeState = true;
    rewardedAd->Show([](AdmobReward) { Log::Info("Given reward to player"); });
    return;
  }
  Log::Error("rewarded ad not found");
  ShowRewardedAdApplovin(std::move(action));
}

void AdsController::ShowRewardedAdApplovin(Action action) {
  if (ApplovinSdk::IsRewardedAdReady(rewardAdUnitIdApplovin)) {
    OnRewardHidden.push_back(std::move(action));
    if (TrackingManager* tracking = Tracking()) tracking->ad_reward_show("Applovin");
    ApplovinSdk::ShowRewardedAd(rewardAdUnitIdApplovin);
    return;
  }
  Log::Warning("Rewarded ad applovin is not ready. Make sure to load it before showing.");
  LoadRewardedAdApplovin();
}

void AdsController::OnRewardedAdReceivedRewardEvent() { RunAll(std::exchange(OnRewardHidden, {})); }

void AdsController::LoadRewardedAdApplovin() { ApplovinSdk::LoadRewardedAd(rewardAdUnitIdApplovin); }

void AdsController::AttachFollowUp(AdmobFullScreenAd& ad, Action action) {
  if (!action) return;
  // The caller's action waits for the close, and also runs (once) when the ad cannot open at all: otherwise the
  // Play, Next or replay that asked for the ad would do nothing and leave the player stuck.
  auto once = std::make_shared<Action>(std::move(action));
  auto run = [once] {
    if (!*once) return;
    Action pending = std::exchange(*once, nullptr);
    pending();
  };
  ad.OnAdFullScreenContentClosed += run;
  ad.OnAdFullScreenContentFailed += [run](AdmobAdError) { run(); };
}

// ---- banners ----

void AdsController::LoadBannerAd() {
  DestroyBannerAd();
  bannerView = AdmobBannerView::Create(bannerId, AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth),
                                       AdmobAdPosition::Bottom);
  if (!bannerView) return;
  ListenToBannerEvents(*bannerView, false);
  const AdmobAdRequest request = MakeRequest();
  Log::Info("Loading banner Ad !!");
  if (AdsAvailable()) bannerView->LoadAd(request);
}

void AdsController::DestroyBannerAd() {
  if (!bannerView) return;
  Log::Info("Destroying banner Ad");
  bannerView->Destroy();
  bannerView = nullptr;
}

void AdsController::HideBannerAds() {
  if (!bannerView) return;
  Log::Info("Hiding banner Ad");
  bannerView->Hide();
}

void AdsController::ShowBannerAds() {
  if (!bannerView) return;
  Log::Info("Showing banner Ad");
  bannerView->Show();
}

void AdsController::LoadBannerCollap() {
  Log::Info("Show banner collap");
  if (bannerViewCollapse) {
    Log::Info("Destroying banner view.");
    bannerViewCollapse->Destroy();
    bannerViewCollapse = nullptr;
  }
  bannerViewCollapse = AdmobBannerView::Create(
      bannerCollapseId, AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth), AdmobAdPosition::Bottom);
  if (!bannerViewCollapse) return;
  ListenToBannerEvents(*bannerViewCollapse, true);
  AdmobAdRequest request;
  request.extras["collapsible"] = "bottom";
  request.extras["collapsible_request_id"] = RandomIDForBannerCollap();
  if (AdsAvailable()) bannerViewCollapse->LoadAd(request);
}

void AdsController::LoadBannerCollapWithDelay(float time) { StartRoutine(IELoadBanner(time)); }

Routine AdsController::IELoadBanner(float time) {
  co_await WaitForSeconds(time);
  LoadBannerCollap();
}

std::string AdsController::RandomIDForBannerCollap() {
  // Its own generator: asking for banners must not move the game's random sequence (bees, knockbacks).
  static RandomGenerator digits(Engine::Exists() ? Engine::Instance().Config().seed ^ 0xBA77E5ULL : 0xBA77E5ULL);
  std::string id;
  for (int group = 0; group < 5; ++group) {
    for (int d = 0; d < 5; ++d) id += std::to_string(digits.Range(0, 10));
    if (group < 4) id += '-';
  }
  return id;
}

void AdsController::ListenToBannerEvents(AdmobBannerView& view, bool collapsible) {
  AdmobBannerView* source = &view;
  view.OnAdLoaded += [this, source, collapsible] {
    if (collapsible) isLoadBannerByFailed = false;
    Log::Info("Banner view loaded an ad with response : " + source->GetResponseInfo().ToString());
    HideBannerAdApplovin();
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
    if (!AdsOpenWhenClickAds()) isShowingAdsDontChangeState = true;
    Log::Info("Banner view was clicked.");
  };
  view.OnAdFullScreenContentOpened += [collapsible] {
    if (collapsible) ResetDrawLineGame();
    Log::Info("Banner view full screen content opened.");
    if (TrackingManager* tracking = Tracking()) {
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
    isShowingAdsDontChangeState = false;
    Log::Info("Banner view full screen content closed.");
  };
}

void AdsController::ResetDrawLineGame() {
  Log::Info("Start reset draw line");
  LinesDrawer* drawer = Engine::Instance().FindObjectOfType<LinesDrawer>();
  if (!drawer) {
    Log::Info("Stop reset draw line because not found");
    return;
  }
  drawer->ResetDrawLineGame();
}

void AdsController::ShowNativeAdOverlay() {}

void AdsController::HideAndReloadNativeAdOverlay() {}

Routine AdsController::IEShowNativeAdsOVerlay() { co_return; }

// ---- the "Applovin" banner and the MREC ----

void AdsController::LoadBannerAdApplovin() { ApplovinSdk::LoadBanner(bannerAdUnitIdApplovin); }

void AdsController::ShowBannerAdApplovin() {
  DestroyBannerAd();
  if (TrackingManager* tracking = Tracking()) tracking->ad_banner_show("Applovin");
  ApplovinSdk::ShowBanner(bannerAdUnitIdApplovin);
}

void AdsController::HideBannerAdApplovin() {
  // Before the SDK has started there is no "Applovin" banner to hide.
  if (isApplovinInited) ApplovinSdk::HideBanner(bannerAdUnitIdApplovin);
}

void AdsController::DestroyBannerAdApplovin() { ApplovinSdk::DestroyBanner(bannerAdUnitIdApplovin); }

void AdsController::CreateMREC() {
  Log::Info("Crete MREC ads");
  ApplovinSdk::CreateMRec(mrecAdUnitId, ApplovinAdViewPosition::TopCenter);
}

void AdsController::ShowMRECAds() { StartRoutine(IEShowMRECAds()); }

Routine AdsController::IEShowMRECAds() {
  co_await WaitForSeconds(0.1f);
  Log::Info("Show MREC ads");
  ApplovinSdk::ShowMRec(mrecAdUnitId);
}

void AdsController::HideMREAds() {
  Log::Info("Hide MREC ads");
  ApplovinSdk::HideMRec(mrecAdUnitId);
}

void AdsController::DestroyMREAds() {
  Log::Info("Destroy MREC ads");
  ApplovinSdk::DestroyMRec(mrecAdUnitId);
}

}  // namespace ink
