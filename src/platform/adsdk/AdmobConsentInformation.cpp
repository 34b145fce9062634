/*
 * Static front for the core's consent service; it holds no state, so every answer reflects the
 * service at the moment of the call. Update and Reset go through Require and do nothing without a
 * core, while the getters use Current and fall back to a default.
 */
#include "platform/adsdk/AdmobConsentInformation.h"

#include <utility>

#include "platform/adsdk/AdSdkCore.h"

namespace ink {

void AdmobConsentInformation::Update(const AdmobConsentRequestParameters& parameters,
                                     std::function<void(std::optional<AdmobFormError>)> onDone) {
  if (AdSdkCore* core = AdSdkCore::Require("a consent information update"))
    core->Consent().Update(parameters, std::move(onDone));
}

bool AdmobConsentInformation::CanRequestAds() {
  // Without a core the answer is false, so ads stay off until consent is known.
  AdSdkCore* core = AdSdkCore::Current();
  return core && core->Consent().CanRequestAds();
}

AdmobConsentStatus AdmobConsentInformation::ConsentStatus() {
  AdSdkCore* core = AdSdkCore::Current();
  return core ? core->Consent().Status() : AdmobConsentStatus::Unknown;
}

AdmobPrivacyOptionsRequirementStatus AdmobConsentInformation::PrivacyOptionsRequirementStatus() {
  AdSdkCore* core = AdSdkCore::Current();
  return core ? core->Consent().PrivacyOptionsRequirementStatus() : AdmobPrivacyOptionsRequirementStatus::Unknown;
}

void AdmobConsentInformation::Reset() {
  if (AdSdkCore* core = AdSdkCore::Require("a consent reset")) core->Consent().Reset();
}

}  // namespace ink
