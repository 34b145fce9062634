#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdEventSubscriptions.h"
#include "ads/AdsAppOpen.h"
#include "ads/AdsBanners.h"
#include "ads/AdsFullScreen.h"
#include "ads/AdsNativeOverlay.h"
#include "platform/adsdk/AdmobAdRequest.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/Settings.h"

namespace ink {

// The game's one ads controller, over the networks "Admob" (primary) and "Applovin" (asked when the "Admob" ad
// is not ready). It lives on a persistent object and is reached through Current().
//
// The controller itself starts both SDKs, marks the end of the start-up phase and holds the flags the formats
// share. Each format keeps its own state and work in a part of its own: the interstitial and rewarded ads
// (AdsFullScreen), the banners and the MREC (AdsBanners), the app-open ad (AdsAppOpen) and the native overlay
// (AdsNativeOverlay). The operations below lead to them, and their state is reachable here under the names the
// rest of the game knows it by.
class AdsController : public Behaviour {
  // First: the names of their state below are bound to them.
  AdsFullScreen fullScreen_{*this};
  AdsBanners banners_{*this};
  AdsAppOpen appOpen_{*this};
  AdsNativeOverlay nativeOverlay_{*this};

 public:
  using Action = std::function<void()>;
  using UtcClock = AdsAppOpen::UtcClock;

  AdsController() = default;
  // A clone copies the unit ids and the native panel only: loaded ads and handler registrations belong to one
  // controller.
  AdsController(const AdsController& other);

  // The ads controller of the live game manager; nullptr when there is none or it has no controller.
  static AdsController* Current();

  std::string bannerId;
  std::string interId;
  std::string rewardId;
  std::string openAdsId;
  std::string nativeAdsId;
  std::string bannerCollapseId;
  std::string bannerAdUnitIdApplovin;
  std::string rewardAdUnitIdApplovin;
  std::string interAdUnitIdApplovin;
  std::string mrecAdUnitId;

  std::shared_ptr<AdmobBannerView>& bannerView = banners_.bannerView;
  std::shared_ptr<AdmobBannerView>& bannerViewCollapse = banners_.bannerViewCollapse;
  std::shared_ptr<AdmobInterstitialAd>& interstitialAd = fullScreen_.interstitialAd;
  // Read directly by the level flow and level play to test readiness (present and CanShowAd()).
  std::shared_ptr<AdmobRewardedAd>& rewardedAd = fullScreen_.rewardedAd;
  std::shared_ptr<AdmobAppOpenAd>& _appOpenAd = appOpen_._appOpenAd;

  bool isAdmobInited = false;
  bool isApplovinInited = false;
  // The start-up phase is over (the first scene has given way), not "the home scene is active". Never reset.
  bool isHomeScene = false;
  bool isSkipOpenAds = false;  // the 10 s fallback has fired
  float elapsedTime = 0.0f;    // game time since the controller began running, counted until it passes 10
  bool& isShowOpenAdsWhenStartGame = appOpen_.isShowOpenAdsWhenStartGame;
  bool isShowingAdsDontChangeState = false;
  Ref<SceneObject>& adNativePanel = nativeOverlay_.adNativePanel;
  std::shared_ptr<AdmobNativeOverlayAd>& _nativeOverlayAd = nativeOverlay_._nativeOverlayAd;
  bool& isShowNativeOverlay = nativeOverlay_.isShowNativeOverlay;
  bool& isLoadingNativeAd = nativeOverlay_.isLoadingNativeAd;
  bool& isLoadBannerByFailed = banners_.isLoadBannerByFailed;
  std::chrono::system_clock::time_point& loadTime = appOpen_.loadTime;
  int& retryAttempt = fullScreen_.retryAttempt;

  std::vector<Action>& OnInterstitialHidden = fullScreen_.OnInterstitialHidden;
  std::vector<Action>& OnRewardHidden = fullScreen_.OnRewardHidden;

  // Raised when the collapsible banner opens full screen: a level listening takes its strokes back.
  Event<> OnResetDrawLineGame;
  // Raised once, when the start-up phase ends: the first scene's flow takes the app on to the home scene.
  Event<> OnStartUpPhaseOver;

  // Unit ids, request keyword and SDK key; OnCreate applies AdsSettings.
  void ApplySettings(const Settings::Ads& ads);

  void InitMobileAds();
  void RestartAds();
  void LoadHomeSceneWithSkipOpenAds();

  // The start-up phase belongs to the first scene, whose hand-over component calls this as the scene is built,
  // before the controller's first frame. A run that opens anywhere else (a level picked on the command line, the
  // tools) has no start-up phase: from its first frame the controller counts it as over, so neither the fallback
  // nor the first app-open ad takes it to the home scene.
  void ExpectFirstSceneHandOver() { expectFirstSceneHandOver_ = true; }

  // ---- interstitial and rewarded ads ----
  void LoadInterstitialAd() { fullScreen_.LoadInterstitialAd(); }
  void ShowInterstitialAd(Action action) { fullScreen_.ShowInterstitialAd(std::move(action)); }
  void InterstitialEvent(const std::shared_ptr<AdmobInterstitialAd>& ad) { fullScreen_.InterstitialEvent(ad); }
  void LoadRewardedAd() { fullScreen_.LoadRewardedAd(); }
  bool CanShowRewardAd() const { return fullScreen_.CanShowRewardAd(); }
  void ShowRewardAd(Action action) { fullScreen_.ShowRewardAd(std::move(action)); }
  void RewardedAdEvent(const std::shared_ptr<AdmobRewardedAd>& ad) { fullScreen_.RewardedAdEvent(ad); }
  void ShowInterstitialAdApplovin(Action action) { fullScreen_.ShowInterstitialAdApplovin(std::move(action)); }
  void ShowRewardedAdApplovin(Action action) { fullScreen_.ShowRewardedAdApplovin(std::move(action)); }

  // ---- banners and the MREC ----
  void LoadBannerAd() { banners_.LoadBannerAd(); }
  void DestroyBannerAd() { banners_.DestroyBannerAd(); }
  void HideBannerAds() { banners_.HideBannerAds(); }
  void ShowBannerAds() { banners_.ShowBannerAds(); }
  void LoadBannerCollap() { banners_.LoadBannerCollap(); }
  void LoadBannerCollapWithDelay(float time) { banners_.LoadBannerCollapWithDelay(time); }
  Routine IELoadBanner(float time) { return banners_.IELoadBanner(time); }
  static std::string RandomIDForBannerCollap() { return AdsBanners::RandomIDForBannerCollap(); }
  void LoadBannerAdApplovin() { banners_.LoadBannerAdApplovin(); }
  void ShowBannerAdApplovin() { banners_.ShowBannerAdApplovin(); }
  void HideBannerAdApplovin() { banners_.HideBannerAdApplovin(); }
  void DestroyBannerAdApplovin() { banners_.DestroyBannerAdApplovin(); }
  void CreateMREC() { banners_.CreateMREC(); }
  void ShowMRECAds() { banners_.ShowMRECAds(); }
  void HideMREAds() { banners_.HideMREAds(); }
  void DestroyMREAds() { banners_.DestroyMREAds(); }

  // ---- app-open ads ----
  void LoadOpenAdsFirstTime() { appOpen_.LoadOpenAdsFirstTime(); }
  void LoadOpenAdsChangeState() { appOpen_.LoadOpenAdsChangeState(); }
  void ShowAppOpenAdWithAction(Action action) { appOpen_.ShowAppOpenAdWithAction(std::move(action)); }
  void ShowAppOpenAd() { appOpen_.ShowAppOpenAd(); }
  void DestroyAd() { appOpen_.DestroyAd(); }

  // ---- the native overlay ----
  void LoadNativeAdOverlay() { nativeOverlay_.LoadNativeAdOverlay(); }
  void RenderNativeAdOverlay() { nativeOverlay_.RenderNativeAdOverlay(); }
  void ShowNativeAdOverlay() { nativeOverlay_.ShowNativeAdOverlay(); }
  Routine IEShowNativeAdsOVerlay() { return nativeOverlay_.IEShowNativeAdsOVerlay(); }
  void HideAndReloadNativeAdOverlay() { nativeOverlay_.HideAndReloadNativeAdOverlay(); }
  void DestroyAndReloadNativeAdOverlay() { nativeOverlay_.DestroyAndReloadNativeAdOverlay(); }

  void SetUtcClock(UtcClock clock) { appOpen_.SetUtcClock(std::move(clock)); }
  // Tests only: forgets that this process already made its first-time app-open load.
  static void ResetForTests() { AdsAppOpen::ResetForTests(); }

  bool IsInterReloadPending() const { return fullScreen_.IsInterReloadPending(); }
  bool IsRewardReloadPending() const { return fullScreen_.IsRewardReloadPending(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& refs) override;

 private:
  // The formats share the controller's flags, unit ids and start-up steps.
  friend class AdsFullScreen;
  friend class AdsBanners;
  friend class AdsAppOpen;
  friend class AdsNativeOverlay;

  // The game manager's switches, read at the moment of use; without a game manager both are on.
  static bool AdsAvailableNow();
  static bool AdsOpenWhenClickAdsNow();

  // The request of the interstitial, the rewarded ad and the standard banner: the request keyword only.
  AdmobAdRequest MakeRequest() const;
  void StartApplovinSdk();
  void RegisterApplovinHandlers();
  void OnApplovinSdkInitialized();
  void RestartAdsApplovin() { fullScreen_.RestartAdsApplovin(); }
  // The fallback may already have ended the start-up phase while the first app-open ad was on screen: it ends once.
  void FinishStartUpPhase();

  std::string requestKeyword_;
  std::string applovinSdkKey_;  // secret: never logged
  bool expectFirstSceneHandOver_ = false;
  // Process-wide "Applovin" handlers outlive this controller: removed by id on destroy.
  AdEventSubscriptions applovinHandlers_;
};

}  // namespace ink
