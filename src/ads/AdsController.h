#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace ink {

// The game's one ads controller. Until the ad networks are wired in, no ad is ever ready: follow-up actions of
// interstitials run at once, and nothing is shown.
class AdsController : public Behaviour {
 public:
  // An "Admob" rewarded ad once one has loaded; absent while none is ready.
  struct RewardedAd {
    bool CanShowAd() const { return false; }
  };
  std::shared_ptr<RewardedAd> rewardedAd;
  // True from the first initialisation of the "Admob" SDK on; until the ad networks are wired in, never.
  bool isAdmobInited = false;

  void ShowInterstitialAd(std::function<void()> action);
  void ShowRewardAd(std::function<void()> action);
  void LoadBannerAd();
  Routine IELoadBanner(float time);
  // The native overlay ad shown while a popup is open. Until the ad networks are wired in there is no overlay to
  // show, hide or reload, so both do nothing.
  void ShowNativeAdOverlay();
  void HideAndReloadNativeAdOverlay();
  Routine IEShowNativeAdsOVerlay();
  // The medium rectangle ad shown while the win or the settings popup is open. Until the ad networks are wired
  // in there is no such ad to show or hide, so both do nothing.
  void ShowMRECAds();
  void HideMREAds();
  // Called when the network comes back after a loss. Until the ad networks are wired in there is no ad to load
  // again and no network to initialise again, so all it does is report the reconnection to analytics.
  void RestartAds();
};

}  // namespace ink
