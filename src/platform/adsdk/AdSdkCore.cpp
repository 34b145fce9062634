/*
 * Ties the simulated SDKs' shared parts together and turns requests into delayed answers. An Admob
 * load draws its chances at the call, settles on an error or none, and posts the finished answer
 * to the dispatcher. The constructor publishes the core as the current one and the destructor
 * withdraws it, so the static calls find it only in between.
 */
#include "platform/adsdk/AdSdkCore.h"

#include <utility>

#include "platform/adsdk/AdUnitIdForms.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace ink {

AdSdkCore* AdSdkCore::current_ = nullptr;

// consent_ and applovin_ are handed outcomes_ and dispatcher_, so the header must keep declaring
// those two first.
AdSdkCore::AdSdkCore(const AdProfile& profile, uint64_t seed, const std::filesystem::path& dataDir)
    : outcomes_(profile, seed), consent_(outcomes_, dispatcher_, dataDir), applovin_(outcomes_, dispatcher_) {
  current_ = this;
  if (Engine::Exists()) {
    Engine::Instance().AddSystem(&watcher_);
    watching_ = true;
  }
}

AdSdkCore::~AdSdkCore() {
  if (watching_ && Engine::Exists()) Engine::Instance().RemoveSystem(&watcher_);
  // A core built later has already taken the pointer over; clearing it then would hide that one.
  if (current_ == this) current_ = nullptr;
}

AdSdkCore* AdSdkCore::Require(const char* what) {
  if (!current_) Log::Warning(std::string("Ad SDK: not set up; ") + what + " is ignored");
  return current_;
}

void AdSdkCore::Post(int64_t delayMs, std::function<void()> work) {
  if (current_) current_->dispatcher_.Post(delayMs, std::move(work));
}

void AdSdkCore::InitializeAdmob(std::function<void(const AdmobInitializationStatus&)> onComplete) {
  const int64_t latency = outcomes_.LatencyMs();
  // Capturing `this` relies on dispatcher_ being a member: work still waiting when the core goes
  // is dropped.
  dispatcher_.Post(latency, [this, onComplete = std::move(onComplete)] {
    admobInitialized_ = true;
    AdmobInitializationStatus status;
    // Read on delivery, so a profile change during the wait counts.
    if (!outcomes_.Profile().online) {
      // The SDK is ready all the same; its adapters wait for the network.
      status.ready = false;
      status.description = "Network unavailable";
    }
    if (onComplete) onComplete(status);
  });
}

void AdSdkCore::AnswerAdmobLoad(const std::string& adUnitId, LoadAnswer answer) {
  // All draws come before the checks, so a failing request moves the random stream as far as a
  // filled one.
  const int64_t latency = outcomes_.LatencyMs();
  const bool fills = outcomes_.Fills();
  AdmobResponseInfo info;
  info.responseId = outcomes_.ResponseId();
  info.adUnitId = adUnitId;
  std::optional<AdmobAdError> error;
  // The order ranks the errors: a malformed id reports an invalid request even when offline.
  if (!AdUnitIdForms::IsAdmobAdUnitId(adUnitId))
    error = AdmobAdError{AdmobAdError::kInvalidRequest, "Invalid request: the ad unit id is malformed."};
  else if (!outcomes_.Profile().online)
    error = AdmobAdError{AdmobAdError::kNetworkError, "Network error."};
  else if (!fills)
    error = AdmobAdError{AdmobAdError::kNoFill, "No fill."};
  if (error) info = {};
  dispatcher_.Post(latency, [answer = std::move(answer), error, info] {
    if (answer) answer(error, info);
  });
}

bool AdSdkCore::ClaimCollapsibleExpansion(const std::string& requestId) {
  // Requests without an id cannot be told apart, so each may expand.
  if (requestId.empty()) return true;
  return expandedRequestIds_.insert(requestId).second;
}

}  // namespace ink
