/*
 * Holds the SDK's start-up state and its ad units, kept by unit id in maps. Start-up runs as
 * delayed work on the dispatcher and ends either in the initialised flag and event or in a log
 * line. Full-screen units come into being on first use and stay, while banners and MRECs exist
 * from create to destroy, with their refresh setting in maps of its own.
 */
#include "platform/adsdk/ApplovinNetwork.h"

#include <utility>

#include "platform/adsdk/AdDispatcher.h"
#include "platform/adsdk/AdOutcomes.h"
#include "platform/adsdk/AdUnitIdForms.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/engine/Log.h"

namespace ink {

ApplovinNetwork::ApplovinNetwork(AdOutcomes& outcomes, AdDispatcher& dispatcher)
    : outcomes_(outcomes), dispatcher_(dispatcher) {}

ApplovinNetwork::~ApplovinNetwork() = default;

void ApplovinNetwork::InitializeSdk() {
  if (initializing_) return;
  initializing_ = true;
  const int64_t latency = outcomes_.LatencyMs();
  // Owned by the core with the dispatcher, so waiting work never outlives this.
  dispatcher_.Post(latency, [this] {
    // Cleared before the checks, so after a failure the game can call again. The key and the
    // profile are read here, not at the call, so a key set during the latency still counts.
    initializing_ = false;
    if (!AdUnitIdForms::IsApplovinSdkKey(sdkKey_)) {
      // The key itself stays out of the log.
      Log::Error("Applovin SDK: the SDK key is missing or malformed; the SDK does not start");
      return;
    }
    if (!outcomes_.Profile().online) {
      Log::Warning("Applovin SDK: cannot reach its servers; not initialised");
      return;
    }
    // Set before the event, so a handler that starts a load already passes true to the unit.
    initialized_ = true;
    ApplovinCallbacks::OnSdkInitializedEvent().Raise(ApplovinSdkConfiguration{});
  });
}

ApplovinFullScreenUnit& ApplovinNetwork::FullScreen(bool rewarded, const std::string& adUnitId) {
  auto& units = rewarded ? rewarded_ : interstitials_;
  std::unique_ptr<ApplovinFullScreenUnit>& unit = units[adUnitId];
  if (!unit) unit = std::make_unique<ApplovinFullScreenUnit>(adUnitId, rewarded, outcomes_, dispatcher_);
  return *unit;
}

ApplovinNetwork::ViewMap& ApplovinNetwork::Views(ApplovinAdViewUnit::Kind kind) {
  return kind == ApplovinAdViewUnit::Kind::Banner ? banners_ : mrecs_;
}

std::map<std::string, bool>& ApplovinNetwork::AutoRefresh(ApplovinAdViewUnit::Kind kind) {
  return kind == ApplovinAdViewUnit::Kind::Banner ? bannerAutoRefresh_ : mrecAutoRefresh_;
}

void ApplovinNetwork::CreateAdView(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId,
                                   ApplovinAdViewPosition position) {
  auto& refresh = AutoRefresh(kind);
  auto it = refresh.find(adUnitId);
  // No entry means refresh is on; only a stored false turns it off.
  const bool autoRefresh = it == refresh.end() || it->second;
  // Creating a unit again replaces it, as a new view would.
  Views(kind)[adUnitId] =
      std::make_unique<ApplovinAdViewUnit>(kind, adUnitId, position, autoRefresh, initialized_, outcomes_, dispatcher_);
}

ApplovinAdViewUnit* ApplovinNetwork::AdView(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId) {
  auto& views = Views(kind);
  auto it = views.find(adUnitId);
  return it == views.end() ? nullptr : it->second.get();
}

void ApplovinNetwork::DestroyAdView(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId) {
  // The refresh setting stays behind and applies if the id is created again.
  Views(kind).erase(adUnitId);
}

void ApplovinNetwork::SetAutoRefresh(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId, bool on) {
  AutoRefresh(kind)[adUnitId] = on;
  if (ApplovinAdViewUnit* view = AdView(kind, adUnitId)) view->SetAutoRefresh(on);
}

}  // namespace ink
