/*
 * Hands both consent form requests to the core's consent service; the callback moves along with
 * the request, so it can run only if Require returns a core to take it.
 */
#include "platform/adsdk/AdmobConsentForm.h"

#include <utility>

#include "platform/adsdk/AdSdkCore.h"

namespace ink {

void AdmobConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdmobFormError>)> onDone) {
  if (AdSdkCore* core = AdSdkCore::Require("the consent form"))
    core->Consent().LoadAndShowConsentFormIfRequired(std::move(onDone));
}

void AdmobConsentForm::ShowPrivacyOptionsForm(std::function<void(std::optional<AdmobFormError>)> onDone) {
  if (AdSdkCore* core = AdSdkCore::Require("the privacy options form"))
    core->Consent().ShowPrivacyOptionsForm(std::move(onDone));
}

}  // namespace ink
