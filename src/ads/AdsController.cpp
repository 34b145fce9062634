#include "ads/AdsController.h"

#include "analytics/TrackingManager.h"

namespace ink {

void AdsController::ShowInterstitialAd(std::function<void()> action) {
  // No interstitial can be ready yet: the follow-up runs at once, as it does when none has loaded.
  if (action) action();
}

void AdsController::ShowRewardAd(std::function<void()> action) {
  // Callers check rewardedAd first; with none loaded there is nothing to show and the action does not run.
  (void)action;
}

void AdsController::LoadBannerAd() {}

Routine AdsController::IELoadBanner(float time) {
  co_await WaitForSeconds(time);
  LoadBannerAd();
}

void AdsController::ShowNativeAdOverlay() {}

void AdsController::HideAndReloadNativeAdOverlay() {}

Routine AdsController::IEShowNativeAdsOVerlay() { co_return; }

void AdsController::ShowMRECAds() {}

void AdsController::HideMREAds() {}

void AdsController::RestartAds() {
  if (TrackingManager* tracking = TrackingManager::Instance()) tracking->ActionReconnectNetwork();
}

}  // namespace ink
