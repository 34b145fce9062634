/*
 * Asks the SDK for the current consent state, copies it into the component's two flags, and shows
 * a form only if ads are still not allowed. The answers come through callbacks, and onDone is
 * called at the end of whichever path is taken.
 */
#include "ads/AdmobConsentController.h"

#include <utility>

#include "platform/adsdk/AdmobConsentForm.h"
#include "platform/adsdk/AdmobConsentInformation.h"
#include "platform/engine/Log.h"

namespace ink {

void AdmobConsentController::GatherConsent(Finished onDone) {
  Log::Info("Gathering consent.");
  AdmobConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // The answer may come after the component is gone; then it is dropped and onDone is not called.
  Ref<AdmobConsentController> self(this);
  AdmobConsentInformation::Update(parameters, [self, onDone = std::move(onDone)](std::optional<AdmobFormError> error) {
    AdmobConsentController* consent = self.Get();
    if (!consent) return;
    consent->CanRequestAds = AdmobConsentInformation::CanRequestAds();
    const AdmobConsentStatus status = AdmobConsentInformation::ConsentStatus();
    if (status == AdmobConsentStatus::NotRequired || status == AdmobConsentStatus::Unknown) {
      // Replaces the SDK's answer read above, so these two statuses never lead to the form.
      consent->CanRequestAds = true;
      consent->isConsentFormRequired = false;
    } else {
      consent->isConsentFormRequired = true;
    }
    // Checked only after the flags are set, so they are up to date even when the update failed.
    if (error) {
      if (onDone) onDone(error->Message());
      return;
    }
    if (consent->CanRequestAds) {
      if (onDone) onDone(std::nullopt);
      return;
    }
    // The form's outcome goes to onDone alone; the flags stay as the update left them.
    AdmobConsentForm::LoadAndShowConsentFormIfRequired([onDone](std::optional<AdmobFormError> formError) {
      if (!onDone) return;
      if (formError) {
        onDone(formError->Message());
      } else {
        onDone(std::nullopt);
      }
    });
  });
}

void AdmobConsentController::ResetConsentInformation() { AdmobConsentInformation::Reset(); }

}  // namespace ink
