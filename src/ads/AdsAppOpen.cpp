/*
 * Loads, holds and shows one app open ad at a time for AdsController. The first load belongs to
 * start-up and shows its ad right away unless the home scene has been reached; later loads only
 * stock an ad, which is shown when the app returns to the foreground. Closing an ad, or failing to
 * show it, asks for the next one. Answers and events arrive later through callbacks, so these
 * carry a Ref to the controller that tells whether it still exists.
 */
#include "ads/AdsAppOpen.h"

#include <string>
#include <utility>

#include "ads/AdsController.h"
#include "analytics/TrackingManager.h"
#include "platform/adsdk/AdmobAppStateEventNotifier.h"
#include "platform/engine/Log.h"

namespace ink {
namespace {

// How long a loaded ad may still be shown, counted from loadTime.
constexpr double kOpenAdValidHours = 4.0;

}  // namespace

bool& AdsAppOpen::FirstTimeOpenAdsLoaded() {
  static bool loaded = false;
  return loaded;
}

void AdsAppOpen::ResetForTests() { FirstTimeOpenAdsLoaded() = false; }

void AdsAppOpen::DestroyLoaded() {
  if (_appOpenAd) _appOpenAd->Destroy();
  _appOpenAd = nullptr;
}

void AdsAppOpen::ListenToAppState() {
  // Refers to the controller, since that is the object whose lifetime can be checked from inside
  // the handler.
  Ref<AdsController> alive(&ads_);
  appStateHandler_ = AdmobAppStateEventNotifier::AppStateChanged().Add([this, alive](AdmobAppState state) {
    if (alive) OnAppStateChanged(state);
  });
}

void AdsAppOpen::StopListeningToAppState() {
  // An id of 0 stands for no subscription, so stopping twice, or without having started, does
  // nothing.
  if (appStateHandler_ != 0) AdmobAppStateEventNotifier::AppStateChanged().Remove(appStateHandler_);
  appStateHandler_ = 0;
}

std::chrono::system_clock::time_point AdsAppOpen::UtcNow() const {
  // Uses the replaceable clock if one is set, so the age of an ad can be controlled without
  // waiting.
  return utcNow_ ? utcNow_() : std::chrono::system_clock::now();
}

bool AdsAppOpen::isOpenAdsAvailable() const {
  if (!_appOpenAd) return false;
  // The ratio of 3600 makes this a count of hours with fractions: 3 hours 30 minutes is 3.5 and
  // still valid, while exactly 4.0 is not.
  const std::chrono::duration<double, std::ratio<3600>> age = UtcNow() - loadTime;
  return age.count() < kOpenAdValidHours;
}

void AdsAppOpen::LoadOpenAdsFirstTime() {
  if (_appOpenAd) DestroyAd();
  // Once per process: a second start-up path (consent and a later one) must not bring a second start-up ad.
  if (isShowOpenAdsWhenStartGame || FirstTimeOpenAdsLoaded()) return;
  isShowOpenAdsWhenStartGame = true;
  // Set when the load is asked for, not when it answers, so a second call in between is turned
  // away too.
  FirstTimeOpenAdsLoaded() = true;
  Log::Info("Loading app open ad first time.");
  Ref<AdsController> alive(&ads_);
  AdmobAppOpenAd::Load(ads_.openAdsId, AdmobAdRequest{},
                       [this, alive](std::shared_ptr<AdmobAppOpenAd> ad, std::optional<AdmobAdError> error) {
                         if (!AcceptAppOpenAnswer(static_cast<bool>(alive), ad, error)) {
                           // No ad will come to end the start-up phase, so it is ended here.
                           if (alive) ads_.FinishStartUpPhase();
                           return;
                         }
                         StoreAppOpenAd(std::move(ad));
                         // After the start-up phase the ad waits for the next return to the foreground.
                         if (ads_.isHomeScene) return;
                         // The action runs when the ad is closed, or straight away if the ad
                         // cannot be shown, so start-up goes on in both cases.
                         ShowAppOpenAdWithAction([this, alive] {
                           if (alive) ads_.FinishStartUpPhase();
                         });
                       });
}

void AdsAppOpen::LoadOpenAdsChangeState() {
  if (_appOpenAd) DestroyAd();
  Log::Info("Loading app open ad change state.");
  Ref<AdsController> alive(&ads_);
  AdmobAppOpenAd::Load(ads_.openAdsId, AdmobAdRequest{},
                       [this, alive](std::shared_ptr<AdmobAppOpenAd> ad, std::optional<AdmobAdError> error) {
                         // A failed load is not retried: the next return to the foreground asks again.
                         if (AcceptAppOpenAnswer(static_cast<bool>(alive), ad, error)) StoreAppOpenAd(std::move(ad));
                       });
}

// Decides whether a load's answer may be kept: the controller must be alive, with an ad and no
// error. An ad that comes with an error, or after the controller has gone, is destroyed here,
// because nobody else will hold it.
bool AdsAppOpen::AcceptAppOpenAnswer(bool controllerAlive, const std::shared_ptr<AdmobAppOpenAd>& ad,
                                     const std::optional<AdmobAdError>& error) {
  const bool keep = controllerAlive && ad && !error;
  if (ad && !keep) ad->Destroy();
  // A kept ad needs no message, and neither does an answer whose controller is gone; only real
  // failures are logged below.
  if (!controllerAlive || keep) return keep;
  if (error) {
    Log::Error("App open ad failed to load an ad with error : " + error->ToString());
  } else {
    Log::Error("Unexpected error: App open ad load event fired with  null ad and null error.");
  }
  return false;
}

void AdsAppOpen::StoreAppOpenAd(std::shared_ptr<AdmobAppOpenAd> ad) {
  // Must come before the move below, which leaves the parameter empty.
  Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
  _appOpenAd = std::move(ad);
  // The age counts from the ad's arrival, not from the request.
  loadTime = UtcNow();
  // Handlers belong to the single ad object, so each newly stored ad needs its own set.
  RegisterAppOpenAdHandlers(*_appOpenAd);
}

void AdsAppOpen::RegisterAppOpenAdHandlers(AdmobAppOpenAd& ad) {
  Ref<AdsController> alive(&ads_);
  ad.OnAdPaid += [](AdmobAdValue value) {
    Log::Info("App open ad paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad.OnAdImpressionRecorded += [] { Log::Info("App open ad recorded an impression."); };
  ad.OnAdClicked += [] { Log::Info("App open ad was clicked."); };
  ad.OnAdFullScreenContentOpened += [] {
    Log::Info("App open ad full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ad_open_show();
  };
  ad.OnAdFullScreenContentClosed += [this, alive] {
    Log::Info("App open ad full screen content closed.");
    if (alive) LoadOpenAdsChangeState();
  };
  // A failed showing also leads to a new load, so the unit is not left with an ad that could not
  // open.
  ad.OnAdFullScreenContentFailed += [this, alive](AdmobAdError error) {
    Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
    if (alive) LoadOpenAdsChangeState();
  };
}

// For callers that must go on afterwards: the action follows the close of the ad, or runs at once
// when none is ready.
void AdsAppOpen::ShowAppOpenAdWithAction(Action action) {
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

void AdsAppOpen::ShowAppOpenAd() {
  if (_appOpenAd && _appOpenAd->CanShowAd() && isOpenAdsAvailable()) {
    Log::Info("Showing app open ad.");
    _appOpenAd->Show();
    return;
  }
  Log::Error("App open ad is not ready yet.");
}

void AdsAppOpen::DestroyAd() {
  if (!_appOpenAd) return;
  Log::Info("Destroying app open ad.");
  _appOpenAd->Destroy();
  _appOpenAd = nullptr;
}

// An app that comes back because another ad has closed must not be met by a second ad, so that
// flag is tested before anything else. Going to the background, or returning outside the home
// scene, does nothing.
void AdsAppOpen::OnAppStateChanged(AdmobAppState state) {
  Log::Info("App State changed to : " + std::string(AdmobAppStateName(state)));
  if (ads_.isShowingAdsDontChangeState) {
    Log::Info("Don't show open ads when change state because user watch ads");
    return;
  }
  if (state != AdmobAppState::Foreground || !ads_.isHomeScene) return;
  if (isOpenAdsAvailable()) {
    // Started on the controller, which runs the routine, since this class only supplies it.
    ads_.StartRoutine(ShowAppOpenAdsWithDelay());
    return;
  }
  // The fresh ad is not shown now: it waits for the next return to the foreground.
  Log::Info("Reload and show open ads");
  LoadOpenAdsChangeState();
}

Routine AdsAppOpen::ShowAppOpenAdsWithDelay() {
  co_await WaitForSeconds(0.2);
  // Things may have changed during the 0.2 seconds, so initialization is tested only now, and
  // ShowAppOpenAd checks again that the ad is present, ready and not too old.
  if (ads_.isAdmobInited) ShowAppOpenAd();
}

}  // namespace ink
