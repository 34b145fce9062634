#include "platform/adsdk/AdOutcomes.h"

#include <algorithm>

namespace ink {

namespace {
// Mixed into the engine's seed so the SDKs' stream differs from the game's even though both start from it.
constexpr uint64_t kStreamSalt = 0x6164736b2d763131ull;
}  // namespace

AdOutcomes::AdOutcomes(const AdProfile& profile, uint64_t seed) : profile_(profile), rng_(seed ^ kStreamSalt) {}

bool AdOutcomes::Chance(float rate) {
  // Always draw, so a profile change does not shift the stream.
  const float roll = rng_.Value();
  if (rate >= 1.0f) return true;
  if (rate <= 0.0f) return false;
  return roll < rate;
}

int64_t AdOutcomes::LatencyMs() {
  const int64_t lo = std::max<int64_t>(0, profile_.minLatencyMs);
  const int64_t hi = std::max(lo, profile_.maxLatencyMs);
  const uint32_t roll = rng_.NextU32();
  return lo + static_cast<int64_t>(roll % static_cast<uint64_t>(hi - lo + 1));
}

bool AdOutcomes::Fills() {
  const bool roll = Chance(profile_.fillRate);
  return profile_.online && roll;
}

bool AdOutcomes::FailsToOpen() { return Chance(profile_.failToOpenRate); }

bool AdOutcomes::EarnsReward() { return Chance(profile_.rewardRate); }

int64_t AdOutcomes::PaidMicros() { return 500 + static_cast<int64_t>(rng_.NextU32() % 24500u); }

std::string AdOutcomes::ResponseId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(16, '0');
  for (char& c : id) c = kHex[rng_.NextU32() % 16u];
  return id;
}

}  // namespace ink
