/*
 * Follows the player's consent from the first update through the form to the file that keeps it
 * between runs. An update asks for the status, the form turns Required into Obtained, and the
 * stored record then outranks what the profile claims. Runs are imitated by shutting the SDKs down
 * and installing them again on the same data directory, which carries the file over. Tests that
 * need a fresh player remove that file before installing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AdSdkFixture.h"
#include "platform/adsdk/AdmobConsentForm.h"
#include "platform/adsdk/AdmobConsentInformation.h"
#include "platform/adsdk/AdmobConsentStore.h"

namespace ink::test {
namespace {

class AdmobConsent : public AdSdkFixture {
 protected:
  // Steady's "fill" profile counts consent as already given, so the status has to be set back for
  // the form to have a reason to appear.
  AdProfile Asking() {
    AdProfile p = Steady();
    p.consentStatus = AdmobConsentStatus::Required;
    return p;
  }
  // Steps past Steady's 500 ms, so it suits profiles that answer within that time. The callback
  // holds references to these locals; the check on answered tells "no error" from "no answer yet".
  std::optional<AdmobFormError> UpdateNow() {
    std::optional<AdmobFormError> result;
    bool answered = false;
    AdmobConsentInformation::Update({}, [&](std::optional<AdmobFormError> e) {
      result = e;
      answered = true;
    });
    StepSeconds(0.55);
    EXPECT_TRUE(answered);
    return result;
  }
  // Call it before Install, so that the new set-up finds no earlier answer. Removing a file that
  // isn't there is no error.
  void ForgetStoredConsent() { std::filesystem::remove(DataDir() / AdmobConsentStore::kFileName); }
  // A file that can't be opened reads as an empty string, so the searches in the tests then fail
  // on their own.
  std::string StoredFile() const {
    std::ifstream in(DataDir() / AdmobConsentStore::kFileName);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(AdmobConsent, TheFormAsksWhenRequiredAndTheAnswerIsKeptInTheSdksOwnFileAcrossRuns) {
  Install(Asking());
  // Before the first update the status is Unknown even though the profile says Required, and ads
  // may not be requested in either state.
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Unknown);
  EXPECT_FALSE(AdmobConsentInformation::CanRequestAds());
  EXPECT_EQ(UpdateNow(), std::nullopt);
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Required);
  EXPECT_FALSE(AdmobConsentInformation::CanRequestAds());

  bool done = false;
  AdmobConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<AdmobFormError> e) {
    EXPECT_EQ(e, std::nullopt);
    done = true;
  });
  StepSeconds(0.55);
  ASSERT_TRUE(Showing("TestConsentAgree"));
  EXPECT_FALSE(done) << "the form waits for the player";
  // Declining is an answer too: the status becomes Obtained and ads may be requested, just as
  // after agreeing.
  ASSERT_TRUE(Click("TestConsentDecline"));
  StepFrames(1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(Showing("TestConsentAgree"));
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Obtained);
  EXPECT_TRUE(AdmobConsentInformation::CanRequestAds());
  EXPECT_NE(StoredFile().find("\"obtained\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "inkshield.db")) << "apart from the game's store";

  // The next run starts from the answer, and an update does not ask again.
  AdSdk::Shutdown();
  Install(Asking());
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Obtained);
  EXPECT_EQ(UpdateNow(), std::nullopt);
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Obtained);
  // The player has answered, but must still be able to change that answer, so the privacy options
  // stay required.
  EXPECT_EQ(AdmobConsentInformation::PrivacyOptionsRequirementStatus(), AdmobPrivacyOptionsRequirementStatus::Required);
}

TEST_F(AdmobConsent, AResetForgetsTheAnswerEvenWhereTheProfileSaysItWasGiven) {
  Install(Steady());  // "fill": consent given on an earlier run
  EXPECT_TRUE(AdmobConsentInformation::CanRequestAds());
  // The reset writes "unknown" to the file rather than removing it. Without a record, the next run
  // would take the profile's word that consent was given.
  AdmobConsentInformation::Reset();
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Unknown);
  EXPECT_NE(StoredFile().find("\"unknown\""), std::string::npos);
  AdSdk::Shutdown();
  Install(Steady());
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Unknown);
  // The update moves the forgotten answer to Required and not back to Obtained, so the player is
  // asked again.
  UpdateNow();
  EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), AdmobConsentStatus::Required);
}

TEST_F(AdmobConsent, UpdateResultsFollowTheProfile) {
  struct Case {
    const char* profile;
    bool error;
    AdmobConsentStatus status;
    bool canRequestAds;
  };
  for (const Case& c : {Case{"nofill", false, AdmobConsentStatus::NotRequired, true},
                        Case{"offline", true, AdmobConsentStatus::Unknown, false}}) {
    SCOPED_TRACE(c.profile);
    // Both turns share one data directory, so a status stored by the "nofill" turn would otherwise
    // show up in the "offline" one.
    ForgetStoredConsent();
    Install(*AdProfile::Named(c.profile));
    std::optional<AdmobFormError> error;
    AdmobConsentInformation::Update({}, [&](std::optional<AdmobFormError> e) { error = e; });
    StepSeconds(1.0);
    EXPECT_EQ(error.has_value(), c.error);
    EXPECT_EQ(AdmobConsentInformation::ConsentStatus(), c.status);
    EXPECT_EQ(AdmobConsentInformation::CanRequestAds(), c.canRequestAds);
  }
}

TEST_F(AdmobConsent, ThePrivacyOptionsFormOnlyWhereConsentIsAsked) {
  AdProfile none = Steady();
  none.consentStatus = AdmobConsentStatus::NotRequired;
  Install(none);
  UpdateNow();
  std::optional<AdmobFormError> error;
  AdmobConsentForm::ShowPrivacyOptionsForm([&](std::optional<AdmobFormError> e) { error = e; });
  StepSeconds(0.55);
  ASSERT_TRUE(error);
  // Where no consent is needed the form reports an error instead of opening, and the callback
  // still comes.
  EXPECT_EQ(error->errorCode, AdmobFormError::kNotRequired);

  // Clears what the first half stored, so that Steady's own consent status decides whether the
  // form may open.
  ForgetStoredConsent();
  Install(Steady());
  bool done = false;
  // Set only by a call without an error, so done stays false both when the form fails and when it
  // is still open.
  AdmobConsentForm::ShowPrivacyOptionsForm([&](std::optional<AdmobFormError> e) { done = !e; });
  StepSeconds(0.55);
  ASSERT_TRUE(Click("TestConsentAgree"));
  StepFrames(1);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace ink::test
