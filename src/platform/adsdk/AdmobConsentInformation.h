#pragma once

#include <functional>
#include <optional>

#include "platform/adsdk/AdmobConsentRequestParameters.h"
#include "platform/adsdk/AdmobConsentStatus.h"
#include "platform/adsdk/AdmobFormError.h"
#include "platform/adsdk/AdmobPrivacyOptionsRequirementStatus.h"

namespace ink {

// The player's consent as the "Admob" SDK knows it, kept in the SDK's own file (see AdmobConsentStore).
class AdmobConsentInformation {
 public:
  // Asks the consent server; afterwards CanRequestAds() and ConsentStatus() are current. The callback gets an
  // error when the server could not be reached (the status then stays as it was).
  static void Update(const AdmobConsentRequestParameters& parameters,
                     std::function<void(std::optional<AdmobFormError>)> onDone);
  // The stored consent allows ad requests: obtained, or not required.
  static bool CanRequestAds();
  static AdmobConsentStatus ConsentStatus();
  static AdmobPrivacyOptionsRequirementStatus PrivacyOptionsRequirementStatus();
  // Forgets the player's answer: the next update asks again.
  static void Reset();
};

}  // namespace ink
