#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/adsdk/AdDispatcher.h"
#include "platform/adsdk/AdOutcomes.h"
#include "platform/adsdk/AdProfile.h"
#include "platform/adsdk/AdmobAdError.h"
#include "platform/adsdk/AdmobConsentService.h"
#include "platform/adsdk/AdmobInitializationStatus.h"
#include "platform/adsdk/AdmobResponseInfo.h"
#include "platform/adsdk/AppStateWatcher.h"
#include "platform/adsdk/ApplovinNetwork.h"

namespace ink {

// Everything the two simulated SDKs share while they are set up (AdSdk::Init to AdSdk::Shutdown): the profile and
// its chances, the delivery of events, the consent record, the "Applovin" network's state, and the app-state
// watcher in the engine's frame. Ad objects the game holds reach it through Current() and do nothing without it.
class AdSdkCore {
 public:
  using LoadAnswer = std::function<void(std::optional<AdmobAdError> error, AdmobResponseInfo info)>;

  AdSdkCore(const AdProfile& profile, uint64_t seed, const std::filesystem::path& dataDir);
  ~AdSdkCore();
  AdSdkCore(const AdSdkCore&) = delete;
  AdSdkCore& operator=(const AdSdkCore&) = delete;

  static AdSdkCore* Current() { return current_; }
  // Current(), or a warning naming what was asked for and null.
  static AdSdkCore* Require(const char* what);
  // Dispatcher().Post on the current core; dropped when there is none.
  static void Post(int64_t delayMs, std::function<void()> work);

  AdOutcomes& Outcomes() { return outcomes_; }
  AdDispatcher& Dispatcher() { return dispatcher_; }
  AdmobConsentService& Consent() { return consent_; }
  ApplovinNetwork& Applovin() { return applovin_; }

  void SetRaiseAdEventsOnMainThread(bool on) { raiseAdEventsOnMainThread_ = on; }
  bool RaiseAdEventsOnMainThread() const { return raiseAdEventsOnMainThread_; }
  void InitializeAdmob(std::function<void(const AdmobInitializationStatus&)> onComplete);
  bool AdmobInitialized() const { return admobInitialized_; }

  // One "Admob" ad request: the outcome is drawn now and answered after the profile's latency.
  void AnswerAdmobLoad(const std::string& adUnitId, LoadAnswer answer);
  // True the first time a collapsible request id asks to expand.
  bool ClaimCollapsibleExpansion(const std::string& requestId);

 private:
  static AdSdkCore* current_;

  AdDispatcher dispatcher_;
  AdOutcomes outcomes_;
  AdmobConsentService consent_;
  ApplovinNetwork applovin_;
  AppStateWatcher watcher_;
  bool watching_ = false;
  bool raiseAdEventsOnMainThread_ = false;
  bool admobInitialized_ = false;
  std::set<std::string> expandedRequestIds_;
};

}  // namespace ink
