/*
 * Owns the one ad core of the run and replaces or drops it as a whole. The settings form of Init
 * finds the named profile, lays the latency overrides over it and passes the result to the profile
 * form, which builds the core. Shutdown also clears the handlers kept in static events outside the
 * core, which would otherwise outlast it.
 */
#include "platform/adsdk/AdSdk.h"

#include <memory>

#include "platform/adsdk/AdSdkCore.h"
#include "platform/adsdk/AdmobAppStateEventNotifier.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/engine/Log.h"
#include "platform/services/Settings.h"

namespace ink {

namespace {
std::unique_ptr<AdSdkCore>& Installed() {
  static std::unique_ptr<AdSdkCore> core;
  return core;
}
}  // namespace

bool AdSdk::Init(const Settings& settings, const std::filesystem::path& dataDir, uint64_t seed) {
  std::optional<AdProfile> profile = AdProfile::Named(settings.ads.profile);
  if (!profile) {
    Log::Error("Ad SDK: unknown ad profile \"" + settings.ads.profile + "\"");
    return false;
  }
  // An override replaces its own bound alone: "slow" (2500 to 7000 ms) with a minimum of 3000
  // becomes 3000 to 7000.
  profile->minLatencyMs = settings.ads.minLatencyMs.value_or(profile->minLatencyMs);
  profile->maxLatencyMs = settings.ads.maxLatencyMs.value_or(profile->maxLatencyMs);
  // One bound set alone can cross the profile's other one (both set and crossed, the settings refuse).
  if (profile->minLatencyMs > profile->maxLatencyMs) {
    const std::string quoted = "the profile \"" + profile->name + "\"";
    // The message blames the bound that was set: "nofill" (20 to 60 ms) with only a minimum of 100
    // takes the first text.
    Log::Error(settings.ads.minLatencyMs
                   ? "Ad SDK: ads.minLatencyMs (" + std::to_string(profile->minLatencyMs) + " ms) is above " + quoted +
                         "'s longest answer time (" + std::to_string(profile->maxLatencyMs) +
                         " ms); set ads.maxLatencyMs too"
                   : "Ad SDK: ads.maxLatencyMs (" + std::to_string(profile->maxLatencyMs) + " ms) is below " + quoted +
                         "'s shortest answer time (" + std::to_string(profile->minLatencyMs) +
                         " ms); set ads.minLatencyMs too");
    return false;
  }
  return Init(*profile, dataDir, seed);
}

bool AdSdk::Init(const AdProfile& profile, const std::filesystem::path& dataDir, uint64_t seed) {
  // Handlers added before a second Init go too, so their owners must add them again.
  if (Installed()) Shutdown();
  Installed() = std::make_unique<AdSdkCore>(profile, seed, dataDir);
  return true;
}

void AdSdk::Shutdown() {
  Installed().reset();
  ApplovinCallbacks::ClearAll();
  AdmobAppStateEventNotifier::AppStateChanged().Clear();
}

bool AdSdk::IsInitialized() { return Installed() != nullptr; }

const AdProfile* AdSdk::Profile() {
  AdSdkCore* core = AdSdkCore::Current();
  return core ? &core->Outcomes().Profile() : nullptr;
}

void AdSdk::SetProfile(const AdProfile& profile) {
  // Bounds are not checked here: for crossed ones, LatencyMs raises the upper to the lower.
  if (AdSdkCore* core = AdSdkCore::Require("an ad profile change")) core->Outcomes().SetProfile(profile);
}

}  // namespace ink
