/*
 * Starts the ad SDK as soon as consent allows it, by either of two routes: at once if consent is
 * already on record, or after the consent update answers. Both routes end in InitializeOnce, whose
 * process-wide guard lets only the first one through. That one then has the current AdsController
 * begin its work.
 */
#include "ads/AdmobController.h"

#include <optional>
#include <string>

#include "ads/AdmobConsentController.h"
#include "ads/AdsController.h"
#include "platform/adsdk/AdmobConsentForm.h"
#include "platform/adsdk/AdmobConsentInformation.h"
#include "platform/adsdk/AdmobConsentStatus.h"
#include "platform/adsdk/AdmobSdk.h"
#include "platform/engine/Log.h"
#include "settings/GameManager.h"

namespace ink {
namespace {

// Looked up afresh for each use instead of being kept, and null when there is no GameManager.
AdmobConsentController* Consent() {
  GameManager* game = GameManager::GetInstance();
  return game ? game->admobConsentController.Get() : nullptr;
}

}  // namespace

// Returns a reference so that the caller can set the flag, which outlives any single component.
bool& AdmobController::InitializedGuard() {
  static bool initialized = false;
  return initialized;
}

void AdmobController::OnStart() {
  AdmobSdk::SetRaiseAdEventsOnMainThread(true);
  // Consent given on an earlier run: no need to wait for the update.
  if (AdmobConsentInformation::CanRequestAds()) InitializeOnce();
  AdmobConsentController* consent = Consent();
  if (!consent) return;
  Ref<AdmobController> self(this);
  consent->GatherConsent([self](std::optional<std::string> errorMessage) {
    AdmobController* admob = self.Get();
    // Time has passed since the request, so both components are checked again before use.
    AdmobConsentController* current = Consent();
    if (!admob || !current) return;
    if (errorMessage) {
      Log::Error("Failed to gather consent with error: " + *errorMessage);
    } else {
      current->CanRequestAds = true;
      Log::Info(std::string(AdmobConsentStatusName(AdmobConsentInformation::ConsentStatus())));
    }
    // Also reached after an error: the update may have failed while the flag still says that ads
    // are allowed.
    if (current->CanRequestAds) admob->InitializeOnce();
  });
}

void AdmobController::InitializeOnce() {
  bool& guard = InitializedGuard();
  if (guard) return;
  // Set before the SDK answers, so a second call made during initialization turns back as well.
  guard = true;
  if (AdsController* ads = AdsController::Current(); ads && ads->isAdmobInited) {
    Log::Error("load open ads.");
    ads->InitMobileAds();
    return;
  }
  AdmobSdk::SetRaiseAdEventsOnMainThread(true);
  AdmobSdk::Initialize([](const AdmobInitializationStatus&) {
    // Finds the controller that is current when the SDK answers, which need not be the one from
    // when it was asked.
    if (AdsController* ads = AdsController::Current()) ads->InitMobileAds();
    Log::Info("Admob SDK initialized.");
  });
}

void AdmobController::ShowPrivacyOptionsForm() {
  AdmobConsentForm::ShowPrivacyOptionsForm([](std::optional<AdmobFormError> error) {
    if (error) Log::Error("Privacy options form failed: " + error->Message());
  });
}

}  // namespace ink
