#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adsdk/AdmobConsentStatus.h"

namespace ink {

// How the simulated ad networks behave: what the setting "ads.profile" picks. Every chance is drawn from the ad
// SDKs' own generator, so a seed gives the same ads every run and the game's random sequence is left alone.
struct AdProfile {
  std::string name;
  bool online = true;           // false: every request fails as a network error, and "Applovin" never starts
  float fillRate = 1.0f;        // share of ad requests that get an ad
  int64_t minLatencyMs = 200;   // every answer (start-up, consent, loads) comes this long after the call...
  int64_t maxLatencyMs = 800;   // ...up to this, drawn evenly
  float failToOpenRate = 0.0f;  // share of full-screen shows that cannot open their content
  float rewardRate = 1.0f;      // share of rewarded ads watched to the end that earn the reward
  // The consent status of a player the SDK holds no answer for: NotRequired (a region that asks nothing),
  // Required (the consent form asks), or Obtained (the player answered on an earlier run).
  AdmobConsentStatus consentStatus = AdmobConsentStatus::NotRequired;

  // The ready profiles: "fill", "nofill", "offline", "slow". Empty for any other name.
  static std::optional<AdProfile> Named(std::string_view name);
};

}  // namespace ink
