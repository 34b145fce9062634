#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ads/AdReloadBackoff.h"
#include "platform/adsdk/AdmobInterstitialAd.h"
#include "platform/adsdk/AdmobRewardedAd.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace ink {

class AdEventSubscriptions;
class AdmobFullScreenAd;
class AdsController;

// The interstitial and the rewarded ad of both networks: "Admob" is asked first, "Applovin" when the "Admob" ad is
// not ready. Each reloads itself after every show and every failure, so that one ad is normally waiting; a failed
// load waits for the network, and online waits longer each time it keeps failing, before it asks again. A part of
// the ads controller, whose operations of the same names lead here.
class AdsFullScreen {
 public:
  using Action = std::function<void()>;

  // A reload run waits this long once the probe says online, doubling while the loads keep failing.
  static constexpr int64_t kReloadOnlineDelayMs = 10000;

  explicit AdsFullScreen(AdsController& ads) : ads_(ads) {}
  AdsFullScreen(const AdsFullScreen&) = delete;
  AdsFullScreen& operator=(const AdsFullScreen&) = delete;

  std::shared_ptr<AdmobInterstitialAd> interstitialAd;
  std::shared_ptr<AdmobRewardedAd> rewardedAd;
  // Actions waiting for the "Applovin" interstitial to be hidden, and for the "Applovin" reward.
  std::vector<Action> OnInterstitialHidden;
  std::vector<Action> OnRewardHidden;
  int retryAttempt = 0;

  void LoadInterstitialAd();
  void ShowInterstitialAd(Action action);
  void InterstitialEvent(const std::shared_ptr<AdmobInterstitialAd>& ad);
  void LoadRewardedAd();
  bool CanShowRewardAd() const;
  void ShowRewardAd(Action action);
  void RewardedAdEvent(const std::shared_ptr<AdmobRewardedAd>& ad);
  void ShowInterstitialAdApplovin(Action action);
  void ShowRewardedAdApplovin(Action action);
  void LoadInterstitialApplovin();
  void LoadRewardedAdApplovin();

  // The "Applovin" handlers of each format; the start-up registers them in its own order, between the others.
  void ListenToApplovinRewarded(AdEventSubscriptions& handlers);
  void ListenToApplovinInterstitial(AdEventSubscriptions& handlers);

  // One reload run for both "Applovin" units, started by a failed "Applovin" load of any format.
  void RestartAdsApplovin() { StartReload(ReloadKind::Applovin); }

  // Whether a run of each reload task is pending (a run that finds no network stays pending until it is online).
  bool IsInterReloadPending() const { return interReloadPending_; }
  bool IsRewardReloadPending() const { return rewardReloadPending_; }

  // The controller is going: its loaded ads raise nothing more.
  void DestroyLoaded();

 private:
  enum class ReloadKind { Inter, Reward, Applovin };

  static void AttachFollowUp(AdmobFullScreenAd& ad, Action action);
  void OnInterstitialHiddenEvent();
  void OnInterstitialAdFailedToDisplayEvent();
  void OnRewardedAdReceivedRewardEvent();

  void StartReload(ReloadKind kind);
  // Ends early once `alive` (the controller this is part of) is gone.
  Task<> ReloadAds(Ref<AdsController> alive, ReloadKind kind);
  bool& PendingFlag(ReloadKind kind);
  int64_t ReloadDelayMs(ReloadKind kind) const;

  AdsController& ads_;
  bool interReloadPending_ = false;
  bool rewardReloadPending_ = false;
  bool applovinReloadPending_ = false;
  // The waits once online before a reload run asks again.
  AdReloadBackoff interBackoff_{kReloadOnlineDelayMs};
  AdReloadBackoff rewardBackoff_{kReloadOnlineDelayMs};
  AdReloadBackoff applovinInterBackoff_{kReloadOnlineDelayMs};
  AdReloadBackoff applovinRewardBackoff_{kReloadOnlineDelayMs};
};

}  // namespace ink
