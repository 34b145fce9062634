#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/adsdk/AdmobAdError.h"
#include "platform/adsdk/AdmobAppOpenAd.h"
#include "platform/adsdk/AdmobAppState.h"
#include "platform/engine/Routine.h"

namespace ink {

class AdsController;

// The "Admob" app-open ad: shown once while the app starts, before the home scene takes over, and afterwards at
// each return to the foreground while it is less than 4 hours old. A part of the ads controller, whose operations
// of the same names lead here.
class AdsAppOpen {
 public:
  using Action = std::function<void()>;
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  explicit AdsAppOpen(AdsController& ads) : ads_(ads) {}
  AdsAppOpen(const AdsAppOpen&) = delete;
  AdsAppOpen& operator=(const AdsAppOpen&) = delete;

  std::shared_ptr<AdmobAppOpenAd> _appOpenAd;
  bool isShowOpenAdsWhenStartGame = false;
  std::chrono::system_clock::time_point loadTime;  // when the current app-open ad finished loading (UTC)

  // The first-time load runs once per process (ResetForTests clears that for the next test); every later app-open
  // ad comes from LoadOpenAdsChangeState.
  void LoadOpenAdsFirstTime();
  void LoadOpenAdsChangeState();
  void ShowAppOpenAdWithAction(Action action);
  void ShowAppOpenAd();
  void DestroyAd();

  // A return to the foreground may bring the ad back: heard from the controller's first frame to its end.
  void ListenToAppState();
  void StopListeningToAppState();

  // App-open ads are valid for less than 4 hours on this clock (default: the system clock, which counts UTC).
  void SetUtcClock(UtcClock clock) { utcNow_ = std::move(clock); }
  static void ResetForTests();

  // The controller is going: its app-open ad raises nothing more.
  void DestroyLoaded();

 private:
  std::chrono::system_clock::time_point UtcNow() const;
  bool isOpenAdsAvailable() const;
  void OnAppStateChanged(AdmobAppState state);
  Routine ShowAppOpenAdsWithDelay();
  // True when a load answer carries an ad to keep; otherwise drops the ad and logs the failure (when the controller
  // is still there to hear it).
  static bool AcceptAppOpenAnswer(bool controllerAlive, const std::shared_ptr<AdmobAppOpenAd>& ad,
                                  const std::optional<AdmobAdError>& error);
  void StoreAppOpenAd(std::shared_ptr<AdmobAppOpenAd> ad);
  void RegisterAppOpenAdHandlers(AdmobAppOpenAd& ad);
  static bool& FirstTimeOpenAdsLoaded();

  AdsController& ads_;
  UtcClock utcNow_;
  uint32_t appStateHandler_ = 0;
};

}  // namespace ink
