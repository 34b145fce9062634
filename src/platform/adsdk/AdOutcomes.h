#pragma once

#include <cstdint>
#include <string>

#include "platform/adsdk/AdProfile.h"
#include "platform/engine/RandomGenerator.h"

namespace ink {

// The chances of the simulated ad networks, drawn from a generator of their own (seeded from the engine's
// seed), so that ads are the same under a seed and never move the game's random sequence. Every draw happens in
// the SDK call that needs it, in call order.
class AdOutcomes {
 public:
  AdOutcomes(const AdProfile& profile, uint64_t seed);

  const AdProfile& Profile() const { return profile_; }
  void SetProfile(const AdProfile& profile) { profile_ = profile; }

  int64_t LatencyMs();
  bool Fills();  // false when offline
  bool FailsToOpen();
  bool EarnsReward();
  int64_t PaidMicros();      // what one impression earns, in millionths of the currency
  std::string ResponseId();  // 16 lower-case hexadecimal digits

 private:
  bool Chance(float rate);

  AdProfile profile_;
  RandomGenerator rng_;
};

}  // namespace ink
