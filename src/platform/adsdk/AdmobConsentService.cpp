/*
 * Keeps one consent record in memory, saves it when an update, an answer or a reset changes it,
 * and runs the form that turns Required into Obtained. Results reach callers through tasks posted
 * to the dispatcher, never from inside the call that asked. Update normally comes first: it moves
 * the status off Unknown, and both form methods depend on that status. They share ShowForm, where
 * a pending flag admits one form at a time and a generation number cancels a fetch that a reset
 * has overtaken.
 */
#include "platform/adsdk/AdmobConsentService.h"

#include <utility>

#include "platform/adsdk/AdDispatcher.h"
#include "platform/adsdk/AdOutcomes.h"
#include "platform/adsdk/TestConsentFormView.h"

namespace ink {

namespace {
AdmobFormError NetworkError() {
  return {AdmobFormError::kNetworkError, "Error making request: the network is unreachable."};
}
}  // namespace

AdmobConsentService::AdmobConsentService(AdOutcomes& outcomes, AdDispatcher& dispatcher,
                                         const std::filesystem::path& dataDir)
    : outcomes_(outcomes), dispatcher_(dispatcher), store_(dataDir) {
  // Any readable record wins over the profile, even one whose status is Unknown.
  if (std::optional<AdmobConsentStore::Record> stored = store_.Load()) {
    record_ = *stored;
  } else if (outcomes_.Profile().consentStatus == AdmobConsentStatus::Obtained) {
    // Held in memory only; no file is written for an answer that comes from the profile.
    record_ = {AdmobConsentStatus::Obtained, true};
  }
}

AdmobConsentService::~AdmobConsentService() = default;

bool AdmobConsentService::RegionAsksForConsent() const {
  // A player under the age of consent is not asked; their ads are never personalised.
  if (underAgeOfConsent_) return false;
  const AdmobConsentStatus region = outcomes_.Profile().consentStatus;
  // Obtained counts as a region that asks. With that profile, a reset followed by an update gives
  // Required, so the form can be shown again.
  return region == AdmobConsentStatus::Required || region == AdmobConsentStatus::Obtained;
}

bool AdmobConsentService::CanRequestAds() const {
  // A refusal also ends as Obtained, so it still allows requests; only personalisedAds tells the
  // two answers apart.
  return record_.status == AdmobConsentStatus::Obtained || record_.status == AdmobConsentStatus::NotRequired;
}

AdmobPrivacyOptionsRequirementStatus AdmobConsentService::PrivacyOptionsRequirementStatus() const {
  switch (record_.status) {
    case AdmobConsentStatus::Unknown:
      return AdmobPrivacyOptionsRequirementStatus::Unknown;
    case AdmobConsentStatus::NotRequired:
      return AdmobPrivacyOptionsRequirementStatus::NotRequired;
    // Required before and after the first answer alike, so the privacy options form can also take
    // the first answer.
    case AdmobConsentStatus::Required:
    case AdmobConsentStatus::Obtained:
      return AdmobPrivacyOptionsRequirementStatus::Required;
  }
  return AdmobPrivacyOptionsRequirementStatus::Unknown;
}

void AdmobConsentService::Update(const AdmobConsentRequestParameters& parameters, Callback onDone) {
  underAgeOfConsent_ = parameters.tagForUnderAgeOfConsent;
  const int64_t latency = outcomes_.LatencyMs();
  dispatcher_.Post(latency, [this, onDone = std::move(onDone)] {
    // Checked when the reply is due, not when the update was asked for. Offline, the record and
    // its file stay untouched.
    if (!outcomes_.Profile().online) {
      if (onDone) onDone(NetworkError());
      return;
    }
    // An answer already given is neither overwritten nor saved again, whatever the region or the
    // age tag now says.
    if (record_.status != AdmobConsentStatus::Obtained) {
      record_.status = RegionAsksForConsent() ? AdmobConsentStatus::Required : AdmobConsentStatus::NotRequired;
      record_.personalisedAds = false;
      store_.Save(record_);
    }
    if (onDone) onDone(std::nullopt);
  });
}

void AdmobConsentService::Reset() {
  record_ = {AdmobConsentStatus::Unknown, false};
  store_.Save(record_);
  form_.reset();
  formPending_ = false;
  // A form fetch still waiting holds the old number and gives up when it runs. Without this step
  // the form would appear after the reset.
  ++formGeneration_;
}

void AdmobConsentService::LoadAndShowConsentFormIfRequired(Callback onDone) {
  if (record_.status != AdmobConsentStatus::Required) {
    dispatcher_.Post(0, [onDone = std::move(onDone)] {
      if (onDone) onDone(std::nullopt);
    });
    return;
  }
  ShowForm(false, std::move(onDone));
}

void AdmobConsentService::ShowPrivacyOptionsForm(Callback onDone) {
  if (PrivacyOptionsRequirementStatus() != AdmobPrivacyOptionsRequirementStatus::Required) {
    dispatcher_.Post(0, [onDone = std::move(onDone)] {
      if (onDone) onDone(AdmobFormError{AdmobFormError::kNotRequired, "Privacy options form is not required."});
    });
    return;
  }
  ShowForm(true, std::move(onDone));
}

void AdmobConsentService::ShowForm(bool privacyOptions, Callback onDone) {
  // The flag is set from the start of the fetch, so a second request during the latency is turned
  // away as well, before any form is visible.
  if (formPending_) {
    dispatcher_.Post(0, [onDone = std::move(onDone)] {
      if (onDone) onDone(AdmobFormError{AdmobFormError::kAlreadyShowing, "A consent form is already showing."});
    });
    return;
  }
  formPending_ = true;
  const uint32_t generation = ++formGeneration_;
  // The form is fetched from the server before it shows.
  const int64_t latency = outcomes_.LatencyMs();
  dispatcher_.Post(latency, [this, generation, privacyOptions, onDone = std::move(onDone)]() mutable {
    if (generation != formGeneration_) return;  // reset meanwhile
    if (!outcomes_.Profile().online) {
      // Cleared on failure, or every later request would be told that a form is already showing.
      formPending_ = false;
      if (onDone) onDone(NetworkError());
      return;
    }
    form_ = std::make_unique<TestConsentFormView>(
        privacyOptions, [this, onDone = std::move(onDone)](bool consent) { Answer(consent, onDone); });
  });
}

void AdmobConsentService::Answer(bool consent, Callback onDone) {
  // A second press after the form has gone finds no view and is ignored, so one form records one
  // answer.
  if (!form_) return;
  // The view goes now; its button, which is calling us, lives to the end of the frame.
  form_.reset();
  formPending_ = false;
  record_ = {AdmobConsentStatus::Obtained, consent};
  store_.Save(record_);
  dispatcher_.Post(0, [onDone = std::move(onDone)] {
    if (onDone) onDone(std::nullopt);
  });
}

}  // namespace ink
