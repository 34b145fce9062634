#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdmobAdRequest.h"
#include "platform/adsdk/AdmobBannerView.h"
#include "platform/adsdk/AdmobInterstitialAd.h"
#include "platform/adsdk/AdmobRewardedAd.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/services/Settings.h"

namespace ink {

// The game's one ads controller, over the networks "Admob" (primary) and "Applovin" (asked when the "Admob" ad
// is not ready). It lives on a persistent object and is reached as GameManager::adsController.
class AdsController : public Behaviour {
 public:
  using Action = std::function<void()>;

  AdsController() = default;
  // A clone copies the unit ids only: loaded ads and handler registrations belong to one controller.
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

  bool isAdmobInited = false;
  bool isApplovinInited = false;
  bool isShowingAdsDontChangeState = false;
  bool isLoadBannerByFailed = false;
  int retryAttempt = 0;

  // Actions waiting for the "Applovin" interstitial to be hidden, and for the "Applovin" reward.
  std::vector<Action> OnInterstitialHidden;
  std::vector<Action> OnRewardHidden;

  // Unit ids, request keyword and SDK key; OnCreate applies AdsSettings.
  void ApplySettings(const Settings::Ads& ads);

  void InitMobileAds();
  void RestartAds();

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

  // The native overlay is not wired to the network yet: these do nothing.
  void ShowNativeAdOverlay();
  void HideAndReloadNativeAdOverlay();
  Routine IEShowNativeAdsOVerlay();

  // Whether a run of each reload task is pending (a run that finds no network stays pending until it is online).
  bool IsInterReloadPending() const { return interReloadPending_; }
  bool IsRewardReloadPending() const { return rewardReloadPending_; }
  bool IsApplovinReloadPending() const { return applovinReloadPending_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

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

  void ListenToBannerEvents(AdmobBannerView& view, bool collapsible);
  static void ResetDrawLineGame();
  Routine IEShowMRECAds();
  void OnApplovinSdkInitialized();
  void OnInterstitialHiddenEvent();
  void OnRewardedAdReceivedRewardEvent();

  std::string requestKeyword_;
  std::string applovinSdkKey_;  // secret: never logged
  bool interReloadPending_ = false;
  bool rewardReloadPending_ = false;
  bool applovinReloadPending_ = false;
  // Process-wide "Applovin" handlers outlive this controller: removed by id on destroy.
  std::vector<std::function<void()>> applovinUnsubscribers_;
};

}  // namespace ink
