#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdReloadBackoff.h"
#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdmobAdRequest.h"
#include "platform/adsdk/AdmobAppOpenAd.h"
#include "platform/adsdk/AdmobAppState.h"
#include "platform/adsdk/AdmobBannerView.h"
#include "platform/adsdk/AdmobInterstitialAd.h"
#include "platform/adsdk/AdmobNativeOverlayAd.h"
#include "platform/adsdk/AdmobRewardedAd.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/services/Settings.h"

namespace ink {

// The game's one ads controller, over the networks "Admob" (primary) and "Applovin" (asked when the "Admob" ad
// is not ready). It lives on a persistent object and is reached as GameManager::adsController.
class AdsController : public Behaviour {
 public:
  using Action = std::function<void()>;
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  // A reload run waits this long once the probe says online, doubling while the loads keep failing.
  static constexpr int64_t kReloadOnlineDelayMs = 10000;
  // A failed MREC is created again after this long, doubling while it keeps failing.
  static constexpr int64_t kMrecFirstRetryMs = 1000;

  AdsController() = default;
  // A clone copies the unit ids and the native panel only: loaded ads and handler registrations belong to one
  // controller.
  AdsController(const AdsController& other);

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

  std::shared_ptr<AdmobBannerView> bannerView;
  std::shared_ptr<AdmobBannerView> bannerViewCollapse;
  std::shared_ptr<AdmobInterstitialAd> interstitialAd;
  // Read directly by the level flow and level play to test readiness (present and CanShowAd()).
  std::shared_ptr<AdmobRewardedAd> rewardedAd;
  std::shared_ptr<AdmobAppOpenAd> _appOpenAd;

  bool isAdmobInited = false;
  bool isApplovinInited = false;
  // The start-up phase is over (the first scene has given way), not "the home scene is active". Never reset.
  bool isHomeScene = false;
  bool isSkipOpenAds = false;  // the 10 s fallback has fired
  float elapsedTime = 0.0f;    // game time since the controller began running, counted until it passes 10
  bool isShowOpenAdsWhenStartGame = false;
  bool isShowingAdsDontChangeState = false;
  // Its rectangle sizes the native overlay card (see NativeAdPanel).
  Ref<SceneObject> adNativePanel;
  std::shared_ptr<AdmobNativeOverlayAd> _nativeOverlayAd;
  bool isShowNativeOverlay = false;
  bool isLoadingNativeAd = false;
  bool isLoadBannerByFailed = false;
  std::chrono::system_clock::time_point loadTime;  // when the current app-open ad finished loading (UTC)
  int retryAttempt = 0;

  // Actions waiting for the "Applovin" interstitial to be hidden, and for the "Applovin" reward.
  std::vector<Action> OnInterstitialHidden;
  std::vector<Action> OnRewardHidden;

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

  void LoadInterstitialAd();
  void ShowInterstitialAd(Action action);
  void InterstitialEvent(const std::shared_ptr<AdmobInterstitialAd>& ad);
  void LoadRewardedAd();
  bool CanShowRewardAd() const;
  void ShowRewardAd(Action action);
  void RewardedAdEvent(const std::shared_ptr<AdmobRewardedAd>& ad);
  void ShowInterstitialAdApplovin(Action action);
  void ShowRewardedAdApplovin(Action action);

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

  void LoadBannerAdApplovin();
  void ShowBannerAdApplovin();
  void HideBannerAdApplovin();
  void DestroyBannerAdApplovin();
  void CreateMREC();
  // Shows the MREC 0.1 s later, once the popup that asks for it is on screen.
  void ShowMRECAds();
  void HideMREAds();
  void DestroyMREAds();

  // The first-time load runs once per process (ResetForTests clears that for the next test); every later app-open
  // ad comes from LoadOpenAdsChangeState.
  void LoadOpenAdsFirstTime();
  void LoadOpenAdsChangeState();
  void ShowAppOpenAdWithAction(Action action);
  void ShowAppOpenAd();
  void DestroyAd();

  void LoadNativeAdOverlay();
  void RenderNativeAdOverlay();
  void ShowNativeAdOverlay();
  // Runs to its end at once: shows the loaded overlay, or asks for one 0.5 s later.
  Routine IEShowNativeAdsOVerlay();
  void HideAndReloadNativeAdOverlay();
  void DestroyAndReloadNativeAdOverlay();

  // App-open ads are valid for less than 4 hours on this clock (default: the system clock, which counts UTC).
  void SetUtcClock(UtcClock clock) { utcNow_ = std::move(clock); }
  // Tests only: forgets that this process already made its first-time app-open load.
  static void ResetForTests();

  // Whether a run of each reload task is pending (a run that finds no network stays pending until it is online).
  bool IsInterReloadPending() const { return interReloadPending_; }
  bool IsRewardReloadPending() const { return rewardReloadPending_; }
  bool IsApplovinReloadPending() const { return applovinReloadPending_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& refs) override;

 private:
  enum class ReloadKind { Inter, Reward, Applovin };

  AdmobAdRequest MakeRequest() const;
  static void AttachFollowUp(AdmobFullScreenAd& ad, Action action);
  void LoadInterstitialApplovin();
  void LoadRewardedAdApplovin();
  void StartApplovinSdk();
  void RegisterApplovinHandlers();
  void UnregisterApplovinHandlers();
  void StartReload(ReloadKind kind);
  static Task<> ReloadAds(Ref<AdsController> self, ReloadKind kind);
  bool& PendingFlag(ReloadKind kind);
  int64_t ReloadDelayMs(ReloadKind kind) const;
  void OnMRecAdLoadFailedEvent();
  static Task<> RecreateMRECAfter(Ref<AdsController> self, int64_t delayMs, uint64_t creation);

  void ListenToBannerEvents(AdmobBannerView& view, bool collapsible);
  static void ResetDrawLineGame();
  Routine IEShowMRECAds();
  void OnApplovinSdkInitialized();
  void OnInterstitialHiddenEvent();
  void OnInterstitialAdFailedToDisplayEvent();
  void OnRewardedAdReceivedRewardEvent();

  std::chrono::system_clock::time_point UtcNow() const;
  bool isOpenAdsAvailable() const;
  void OnAppStateChanged(AdmobAppState state);
  Routine ShowAppOpenAdsWithDelay();
  // True when a load answer carries an ad to keep; otherwise drops the ad and logs the failure (when the controller
  // is still there to hear it).
  static bool AcceptAppOpenAnswer(AdsController* ads, const std::shared_ptr<AdmobAppOpenAd>& ad,
                                  const std::optional<AdmobAdError>& error);
  void StoreAppOpenAd(std::shared_ptr<AdmobAppOpenAd> ad);
  void RegisterAppOpenAdHandlers(AdmobAppOpenAd& ad);
  void LoadHomeSceneOnce();
  static bool& FirstTimeOpenAdsLoaded();
  Routine IELoadNativeOVerlay(float time);
  void RegisterNativeOverlayHandlers(AdmobNativeOverlayAd& ad);

  std::string requestKeyword_;
  std::string applovinSdkKey_;  // secret: never logged
  bool interReloadPending_ = false;
  bool rewardReloadPending_ = false;
  bool applovinReloadPending_ = false;
  // The waits once online before a reload run asks again, and before a failed MREC is created again.
  AdReloadBackoff interBackoff_{kReloadOnlineDelayMs};
  AdReloadBackoff rewardBackoff_{kReloadOnlineDelayMs};
  AdReloadBackoff applovinInterBackoff_{kReloadOnlineDelayMs};
  AdReloadBackoff applovinRewardBackoff_{kReloadOnlineDelayMs};
  AdReloadBackoff mrecBackoff_{kMrecFirstRetryMs};
  uint64_t mrecCreations_ = 0;                 // CreateMREC calls so far
  std::optional<uint64_t> mrecRecreateAfter_;  // the creation whose failure waits out its back-off
  bool expectFirstSceneHandOver_ = false;
  UtcClock utcNow_;
  uint32_t appStateHandler_ = 0;
  // Process-wide "Applovin" handlers outlive this controller: removed by id on destroy.
  std::vector<std::function<void()>> applovinUnsubscribers_;
};

}  // namespace ink
