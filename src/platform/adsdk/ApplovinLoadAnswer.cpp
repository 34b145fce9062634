/*
 * Settles a load's whole outcome in one call. All values are drawn before the checks, so a failing
 * load asks outcomes for the same draws as a filled one. Creative and revenue are set even beside
 * an error, so callers test the error first.
 */
#include "platform/adsdk/ApplovinLoadAnswer.h"

#include "platform/adsdk/AdOutcomes.h"
#include "platform/adsdk/AdUnitIdForms.h"

namespace ink {

ApplovinLoadAnswer ApplovinLoadAnswer::Draw(AdOutcomes& outcomes, const std::string& adUnitId, bool sdkInitialized) {
  ApplovinLoadAnswer answer;
  answer.latencyMs = outcomes.LatencyMs();
  const bool fills = outcomes.Fills();
  answer.creative = outcomes.ResponseId();
  // Micros are millionths: 2500 become 0.0025.
  answer.revenue = static_cast<double>(outcomes.PaidMicros()) / 1e6;
  // The first failing check wins: a malformed id is reported even when the SDK is also not started
  // or offline.
  if (!AdUnitIdForms::IsApplovinAdUnitId(adUnitId))
    answer.error = ApplovinErrorInfo{ApplovinErrorInfo::kInvalidAdUnitId, "Invalid ad unit id"};
  else if (!sdkInitialized)
    answer.error = ApplovinErrorInfo{ApplovinErrorInfo::kSdkNotInitialized, "The SDK is not initialised"};
  else if (!outcomes.Profile().online)
    answer.error = ApplovinErrorInfo{ApplovinErrorInfo::kNoNetwork, "No network"};
  else if (!fills)
    answer.error = ApplovinErrorInfo{ApplovinErrorInfo::kNoFill, "No Fill"};
  return answer;
}

}  // namespace ink
