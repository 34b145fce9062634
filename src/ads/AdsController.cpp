#include "ads/AdsController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdsSettings.h"
#include "analytics/TrackingManager.h"
#include "gameplay/LinesDrawer.h"
#include "net/NetworkUtil.h"
#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/adsdk/AdmobAppStateEventNotifier.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomGenerator.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectLayout.h"
#include "settings/GameManager.h"

namespace ink {
namespace {

constexpr const char* kHomeSceneName = "HomeScene";
constexpr float kSkipOpenAdsSeconds = 10.0f;
constexpr double kOpenAdValidHours = 4.0;
constexpr float kNativeReloadDelaySeconds = 0.5f;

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
      adNativePanel(other.adNativePanel),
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

void AdsController::OnStart() {
  if (!expectFirstSceneHandOver_) isHomeScene = true;
  Ref<AdsController> self(this);
  appStateHandler_ = AdmobAppStateEventNotifier::AppStateChanged().Add([self](AdmobAppState state) {
    if (AdsController* ads = self.Get()) ads->OnAppStateChanged(state);
  });
}

void AdsController::OnUpdate() {
  if (elapsedTime <= kSkipOpenAdsSeconds) elapsedTime += Time::DeltaTime();
  if (elapsedTime > kSkipOpenAdsSeconds && !isSkipOpenAds && !isHomeScene) {
    isSkipOpenAds = true;
    isHomeScene = true;
    LoadHomeSceneWithSkipOpenAds();
  }
}

void AdsController::VisitRefs(RefVisitor& refs) { refs(adNativePanel); }

void AdsController::OnDestroy() {
  if (appStateHandler_ != 0) AdmobAppStateEventNotifier::AppStateChanged().Remove(appStateHandler_);
  appStateHandler_ = 0;
  UnregisterApplovinHandlers();
  if (_appOpenAd) _appOpenAd->Destroy();
  if (_nativeOverlayAd) _nativeOverlayAd->Destroy();
  _appOpenAd = nullptr;
  _nativeOverlayAd = nullptr;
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
  LoadOpenAdsFirstTime();
  LoadNativeAdOverlay();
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
  LoadOpenAdsChangeState();
  LoadInterstitialAd();
  LoadNativeAdOverlay();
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
  subscribe(rewarded.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) {
    retryAttempt = 0;
    applovinRewardBackoff_.Filled();
  });
  subscribe(rewarded.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) {
    applovinRewardBackoff_.Failed();
    StartReload(ReloadKind::Applovin);
  });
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
  subscribe(inter.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) {
    retryAttempt = 0;
    applovinInterBackoff_.Filled();
  });
  subscribe(inter.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) {
    applovinInterBackoff_.Failed();
    StartReload(ReloadKind::Applovin);
  });
  subscribe(inter.OnAdHiddenEvent, [this](std::string, ApplovinAdInfo) { OnInterstitialHiddenEvent(); });
  subscribe(inter.OnAdDisplayFailedEvent,
            [this](std::string, ApplovinErrorInfo, ApplovinAdInfo) { OnInterstitialAdFailedToDisplayEvent(); });

  ApplovinAdViewEvents& mrec = ApplovinCallbacks::MRec();
  subscribe(mrec.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) {
    Log::Info("MREC ads loaded");
    mrecBackoff_.Filled();
  });
  subscribe(mrec.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) { OnMRecAdLoadFailedEvent(); });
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

// ---- the hand-over from the first scene ----

void AdsController::LoadHomeSceneWithSkipOpenAds() {
  isHomeScene = true;
  Engine::Instance().Scenes().LoadScene(kHomeSceneName);
}

void AdsController::LoadHomeSceneOnce() {
  // The fallback may already have moved on while the first app-open ad was on screen: one home scene load only.
  if (isHomeScene) return;
  isHomeScene = true;
  Engine::Instance().Scenes().LoadScene(kHomeSceneName);
}

// ---- reload tasks ----

int64_t AdsController::ReloadDelayMs(ReloadKind kind) const {
  switch (kind) {
    case ReloadKind::Inter: return interBackoff_.DelayMs();
    case ReloadKind::Reward: return rewardBackoff_.DelayMs();
    case ReloadKind::Applovin: break;
  }
  // One run reloads both "Applovin" units (a banner failure starts it too, and counts for neither).
  return std::max(applovinInterBackoff_.DelayMs(), applovinRewardBackoff_.DelayMs());
}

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
  // Online but failing again and again (nothing to fill): each run waits longer than the one before.
  co_await Delay(self.Get()->ReloadDelayMs(kind));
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
                                ads->interBackoff_.Failed();
                                ads->StartReload(ReloadKind::Inter);
                                return;
                              }
                              Log::Info("Interstitial ad loaded successfully " + ad->GetResponseInfo().ToString());
                              ads->interBackoff_.Filled();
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

void AdsController::OnInterstitialAdFailedToDisplayEvent() {
  // No hidden event follows an ad that never showed: the actions that waited for it run now, once, as the "Admob"
  // ad that cannot open runs its own. Left waiting, the Play, Next or replay that asked for the ad would do
  // nothing, and would fire later at some unrelated close.
  RunAll(std::exchange(OnInterstitialHidden, {}));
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
                            ads->rewardBackoff_.Failed();
                            ads->StartReload(ReloadKind::Reward);
                            return;
                          }
                          Log::Info("Rewarded ad loaded");
                          ads->rewardBackoff_.Filled();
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
  ++mrecCreations_;
  ApplovinSdk::CreateMRec(mrecAdUnitId, ApplovinAdViewPosition::TopCenter);
}

void AdsController::OnMRecAdLoadFailedEvent() {
  Log::Info("MREC ads load failed so recreate mrec");
  // Created again at once, an MREC with nothing to fill was asked for as fast as the network could answer. Its
  // own refresh may fail again while it waits: one wait per MREC.
  if (mrecRecreateAfter_ == mrecCreations_) return;
  mrecRecreateAfter_ = mrecCreations_;
  mrecBackoff_.Failed();
  RecreateMRECAfter(Ref<AdsController>(this), mrecBackoff_.DelayMs(), mrecCreations_);
}

Task<> AdsController::RecreateMRECAfter(Ref<AdsController> self, int64_t delayMs, uint64_t creation) {
  co_await Delay(delayMs);
  AdsController* ads = self.Get();
  // One created meanwhile (the network came back) stands in for this one.
  if (!ads || ads->mrecCreations_ != creation) co_return;
  ads->CreateMREC();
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

// ---- app-open ads ----

bool& AdsController::FirstTimeOpenAdsLoaded() {
  static bool loaded = false;
  return loaded;
}

void AdsController::ResetForTests() { FirstTimeOpenAdsLoaded() = false; }

std::chrono::system_clock::time_point AdsController::UtcNow() const {
  return utcNow_ ? utcNow_() : std::chrono::system_clock::now();
}

bool AdsController::isOpenAdsAvailable() const {
  if (!_appOpenAd) return false;
  const std::chrono::duration<double, std::ratio<3600>> age = UtcNow() - loadTime;
  return age.count() < kOpenAdValidHours;
}

void AdsController::LoadOpenAdsFirstTime() {
  if (_appOpenAd) DestroyAd();
  // Once per process: a second start-up path (consent and a later one) must not bring a second start-up ad.
  if (isShowOpenAdsWhenStartGame || FirstTimeOpenAdsLoaded()) return;
  isShowOpenAdsWhenStartGame = true;
  FirstTimeOpenAdsLoaded() = true;
  Log::Info("Loading app open ad first time.");
  Ref<AdsController> self(this);
  AdmobAppOpenAd::Load(openAdsId, AdmobAdRequest{},
                       [self](std::shared_ptr<AdmobAppOpenAd> ad, std::optional<AdmobAdError> error) {
                         AdsController* ads = self.Get();
                         if (!AcceptAppOpenAnswer(ads, ad, error)) {
                           if (ads) ads->LoadHomeSceneOnce();
                           return;
                         }
                         ads->StoreAppOpenAd(std::move(ad));
                         // After the start-up phase the ad waits for the next return to the foreground.
                         if (ads->isHomeScene) return;
                         ads->ShowAppOpenAdWithAction([self] {
                           if (AdsController* current = self.Get()) current->LoadHomeSceneOnce();
                         });
                       });
}

void AdsController::LoadOpenAdsChangeState() {
  if (_appOpenAd) DestroyAd();
  Log::Info("Loading app open ad change state.");
  Ref<AdsController> self(this);
  AdmobAppOpenAd::Load(openAdsId, AdmobAdRequest{},
                       [self](std::shared_ptr<AdmobAppOpenAd> ad, std::optional<AdmobAdError> error) {
                         // A failed load is not retried: the next return to the foreground asks again.
                         AdsController* ads = self.Get();
                         if (AcceptAppOpenAnswer(ads, ad, error)) ads->StoreAppOpenAd(std::move(ad));
                       });
}

bool AdsController::AcceptAppOpenAnswer(AdsController* ads, const std::shared_ptr<AdmobAppOpenAd>& ad,
                                        const std::optional<AdmobAdError>& error) {
  const bool keep = ads && ad && !error;
  if (ad && !keep) ad->Destroy();
  if (!ads || keep) return keep;
  if (error) {
    Log::Error("App open ad failed to load an ad with error : " + error->ToString());
  } else {
    Log::Error("Unexpected error: App open ad load event fired with  null ad and null error.");
  }
  return false;
}

void AdsController::StoreAppOpenAd(std::shared_ptr<AdmobAppOpenAd> ad) {
  Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
  _appOpenAd = std::move(ad);
  loadTime = UtcNow();
  RegisterAppOpenAdHandlers(*_appOpenAd);
}

void AdsController::RegisterAppOpenAdHandlers(AdmobAppOpenAd& ad) {
  Ref<AdsController> self(this);
  ad.OnAdPaid += [](AdmobAdValue value) {
    Log::Info("App open ad paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad.OnAdImpressionRecorded += [] { Log::Info("App open ad recorded an impression."); };
  ad.OnAdClicked += [] { Log::Info("App open ad was clicked."); };
  ad.OnAdFullScreenContentOpened += [] {
    Log::Info("App open ad full screen content opened.");
    if (TrackingManager* tracking = Tracking()) tracking->ad_open_show();
  };
  ad.OnAdFullScreenContentClosed += [self] {
    Log::Info("App open ad full screen content closed.");
    if (AdsController* ads = self.Get()) ads->LoadOpenAdsChangeState();
  };
  ad.OnAdFullScreenContentFailed += [self](AdmobAdError error) {
    Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
    if (AdsController* ads = self.Get()) ads->LoadOpenAdsChangeState();
  };
}

void AdsController::ShowAppOpenAdWithAction(Action action) {
  if (_appOpenAd && _appOpenAd->CanShowAd() && isOpenAdsAvailable()) {
    Log::Info("Showing app open ad.");
    // After the controller's own close handler, which has already asked for the next ad.
    if (action) _appOpenAd->OnAdFullScreenContentClosed += std::move(action);
    _appOpenAd->Show();
    return;
  }
  Log::Error("App open ad is not ready yet.");
  if (action) action();
}

void AdsController::ShowAppOpenAd() {
  if (_appOpenAd && _appOpenAd->CanShowAd() && isOpenAdsAvailable()) {
    Log::Info("Showing app open ad.");
    _appOpenAd->Show();
    return;
  }
  Log::Error("App open ad is not ready yet.");
}

void AdsController::DestroyAd() {
  if (!_appOpenAd) return;
  Log::Info("Destroying app open ad.");
  _appOpenAd->Destroy();
  _appOpenAd = nullptr;
}

void AdsController::OnAppStateChanged(AdmobAppState state) {
  Log::Info("App State changed to : " + std::string(AdmobAppStateName(state)));
  if (isShowingAdsDontChangeState) {
    Log::Info("Don't show open ads when change state because user watch ads");
    return;
  }
  if (state != AdmobAppState::Foreground || !isHomeScene) return;
  if (isOpenAdsAvailable()) {
    StartRoutine(ShowAppOpenAdsWithDelay());
    return;
  }
  // The fresh ad is not shown now: it waits for the next return to the foreground.
  Log::Info("Reload and show open ads");
  LoadOpenAdsChangeState();
}

Routine AdsController::ShowAppOpenAdsWithDelay() {
  co_await WaitForSeconds(0.2);
  if (isAdmobInited) ShowAppOpenAd();
}

// ---- the native overlay ----

void AdsController::LoadNativeAdOverlay() {
  isShowNativeOverlay = false;
  if (_nativeOverlayAd) {
    _nativeOverlayAd->Destroy();
    _nativeOverlayAd = nullptr;
  }
  Log::Info("Loading native overlay ad.");
  AdmobNativeAdOptions options;
  options.adChoicesPlacement = AdmobAdChoicesPlacement::TopRightCorner;
  Ref<AdsController> self(this);
  AdmobNativeOverlayAd::Load(
      nativeAdsId, AdmobAdRequest{}, options,
      [self](std::shared_ptr<AdmobNativeOverlayAd> ad, std::optional<AdmobAdError> error) {
        AdsController* ads = self.Get();
        if (ad && (!ads || error)) ad->Destroy();
        if (!ads) return;
        if (error) {
          Log::Error("Native Overlay ad failed to load an ad  with error: " + error->ToString());
          return;
        }
        if (!ad) {
          Log::Error("Unexpected error: Native Overlay ad load event  fired with null ad and null error.");
          return;
        }
        Log::Info("Native Overlay ad loaded with response : " + ad->GetResponseInfo().ToString());
        ads->_nativeOverlayAd = std::move(ad);
        ads->RegisterNativeOverlayHandlers(*ads->_nativeOverlayAd);
      });
}

void AdsController::RegisterNativeOverlayHandlers(AdmobNativeOverlayAd& ad) {
  ad.OnAdPaid += [](AdmobAdValue value) {
    Log::Info("Native ad overlay paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad.OnAdImpressionRecorded += [] {
    if (TrackingManager* tracking = Tracking()) tracking->ad_native_show();
    Log::Info("Native ad overlay recorded an impression.");
  };
  ad.OnAdClicked += [] { Log::Info("Native ad overlay was clicked."); };
  ad.OnAdFullScreenContentOpened += [] { Log::Info("Native ad overlay full screen content opened."); };
  ad.OnAdFullScreenContentClosed += [] { Log::Info("Native ad overlay full screen content closed."); };
}

void AdsController::RenderNativeAdOverlay() {
  if (!_nativeOverlayAd) {
    Log::Error("Can't renter template because native Overlay ad null");
    return;
  }
  Log::Info("Rendering Native Overlay ad.");
  AdmobNativeTemplateStyle style;
  style.templateId = AdmobNativeTemplateStyle::kSmall;
  style.mainBackgroundColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
  const Color black{0.0f, 0.0f, 0.0f, 1.0f};
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  style.primaryText = {white, black, 10.0f, AdmobNativeTemplateFontStyle::Normal};
  style.secondaryText = {white, black, 8.0f, AdmobNativeTemplateFontStyle::Normal};
  style.tertiaryText = {white, black, 8.0f, AdmobNativeTemplateFontStyle::Normal};
  style.callToActionText = {Color{0.0f, 0.0f, 1.0f, 1.0f}, Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}, 8.0f,
                            AdmobNativeTemplateFontStyle::Bold};

  // The panel's size in the user interface's units, whatever scale its parents give it.
  float w = 0.0f, h = 0.0f;
  Affine2 toCanvas;
  UiRect rect;
  if (SceneObject* panel = adNativePanel.Get(); panel && RectLayout::Resolve(*panel, toCanvas, rect)) {
    const Vec2 across = toCanvas.ApplyVector({rect.width, 0.0f});
    const Vec2 down = toCanvas.ApplyVector({0.0f, rect.height});
    w = std::sqrt(across.x * across.x + across.y * across.y);
    h = std::sqrt(down.x * down.x + down.y * down.y);
  } else {
    Log::Error("AdsController: adNativePanel is not set under a canvas; the native overlay has no size");
  }
  const Vec2 screen = AdScreenMetrics::SizeInPixels();
  const float dpi = AdScreenMetrics::Dpi();
  const AdmobAdSize size{static_cast<int>(w), static_cast<int>(h)};
  const int x = static_cast<int>((screen.x - w) / dpi * 160.0f * 0.5f);
  const int y = static_cast<int>(screen.y / dpi * 160.0f) - 140;
  _nativeOverlayAd->RenderTemplate(style, size, x, y);
}

void AdsController::ShowNativeAdOverlay() { StartRoutine(IEShowNativeAdsOVerlay()); }

Routine AdsController::IEShowNativeAdsOVerlay() {
  if (_nativeOverlayAd) {
    // Never rendered twice without a hide in between.
    if (!isShowNativeOverlay) {
      Log::Info("Showing Native Overlay ad.");
      RenderNativeAdOverlay();
      isShowNativeOverlay = true;
      _nativeOverlayAd->Show();
    }
    co_return;
  }
  isShowNativeOverlay = false;
  StartRoutine(IELoadNativeOVerlay(kNativeReloadDelaySeconds));
  Log::Error("Can't show because native Overlay ad null so reload");
}

Routine AdsController::IELoadNativeOVerlay(float time) {
  co_await WaitForSeconds(time);
  LoadNativeAdOverlay();
}

void AdsController::HideAndReloadNativeAdOverlay() {
  if (!_nativeOverlayAd) return;
  Log::Info("Hide and reload native ads overlay");
  isShowNativeOverlay = false;
  _nativeOverlayAd->Hide();
  DestroyAndReloadNativeAdOverlay();
}

void AdsController::DestroyAndReloadNativeAdOverlay() {
  if (!_nativeOverlayAd) return;
  Log::Info("Destroying and reload native overlay ad.");
  _nativeOverlayAd->Destroy();
  _nativeOverlayAd = nullptr;
  StartRoutine(IELoadNativeOVerlay(kNativeReloadDelaySeconds));
}

}  // namespace ink
