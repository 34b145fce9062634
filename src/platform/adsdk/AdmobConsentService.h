#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/adsdk/AdmobConsentRequestParameters.h"
#include "platform/adsdk/AdmobConsentStatus.h"
#include "platform/adsdk/AdmobConsentStore.h"
#include "platform/adsdk/AdmobFormError.h"
#include "platform/adsdk/AdmobPrivacyOptionsRequirementStatus.h"

namespace ink {

class AdDispatcher;
class AdOutcomes;
class TestConsentFormView;

// The consent side of the "Admob" SDK behind AdmobConsentInformation and AdmobConsentForm.
//
// The status starts from the SDK's own file; with no file, from the profile (Obtained stands for an answer given
// on an earlier run). An update asks the (simulated) server: an obtained answer stands, otherwise the profile's
// region decides between Required and NotRequired. Answering the form, either way, makes the status Obtained.
// A reset forgets the answer, and the file says so, so the profile does not bring it back.
class AdmobConsentService {
 public:
  using Callback = std::function<void(std::optional<AdmobFormError>)>;

  AdmobConsentService(AdOutcomes& outcomes, AdDispatcher& dispatcher, const std::filesystem::path& dataDir);
  ~AdmobConsentService();
  AdmobConsentService(const AdmobConsentService&) = delete;
  AdmobConsentService& operator=(const AdmobConsentService&) = delete;

  void Update(const AdmobConsentRequestParameters& parameters, Callback onDone);
  AdmobConsentStatus Status() const { return record_.status; }
  bool CanRequestAds() const;
  AdmobPrivacyOptionsRequirementStatus PrivacyOptionsRequirementStatus() const;
  void Reset();

  void LoadAndShowConsentFormIfRequired(Callback onDone);
  void ShowPrivacyOptionsForm(Callback onDone);
  bool IsFormShowing() const { return form_ != nullptr; }

 private:
  bool RegionAsksForConsent() const;
  void ShowForm(bool privacyOptions, Callback onDone);
  void Answer(bool consent, Callback onDone);

  AdOutcomes& outcomes_;
  AdDispatcher& dispatcher_;
  AdmobConsentStore store_;
  AdmobConsentStore::Record record_;
  bool underAgeOfConsent_ = false;
  bool formPending_ = false;  // loading or on screen
  uint32_t formGeneration_ = 0;
  std::unique_ptr<TestConsentFormView> form_;
};

}  // namespace ink
