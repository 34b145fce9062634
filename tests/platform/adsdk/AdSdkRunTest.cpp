/*
 * Drives the ad SDKs as a whole on the headless engine: set-up from a profile or from the
 * settings, start-up, app pause events and shutdown. Answers are handed out by engine frames, so a
 * test makes its call, checks that nothing has happened yet, and then steps past the profile's
 * answer time. Results are compared as text, which lets one assertion cover the outcome, the order
 * and the timing. The fixture supplies the data directory and shuts the SDKs down at the end.
 */
#include <gtest/gtest.h>

#include "AdSdkFixture.h"
#include "platform/adsdk/AdUnitIdForms.h"
#include "platform/adsdk/AdmobAppStateEventNotifier.h"
#include "platform/adsdk/AdmobInterstitialAd.h"
#include "platform/adsdk/AdmobSdk.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsLoader.h"

namespace ink::test {
namespace {

// Adds a way to record a batch of loads as text, so that two runs can be compared with a single
// equality check.
class AdSdkRun : public AdSdkFixture {
 protected:
  // Which of `count` loads filled and when each answered, in request order.
  std::vector<std::string> Outcomes(uint64_t seed, int count) {
    // A copy of the "slow" profile, with a fill rate of one half so that a seed has something to
    // decide in both the fill and the answer time.
    AdProfile coinFlip = *AdProfile::Named("slow");
    coinFlip.fillRate = 0.5f;
    Install(coinFlip, seed);
    // Sized before any load starts, so a callback writes to its own slot whatever order the
    // answers come in. A load that gets no answer leaves its slot empty.
    std::vector<std::string> outcomes(static_cast<size_t>(count));
    const int64_t start = Time::FrameCount();
    for (int i = 0; i < count; ++i)
      AdmobInterstitialAd::Load(kAdmobUnit, {}, [&outcomes, i, start](auto ad, auto) {
        // Frames are counted from the start of this batch, so runs made at different engine times
        // still compare equal. A load that fills 90 frames after the start reads "fill@90".
        outcomes[static_cast<size_t>(i)] = (ad ? "fill@" : "none@") + std::to_string(Time::FrameCount() - start);
      });
    // The callbacks hold a reference to the local vector, so the wait has to outlast the slowest
    // answer before the function returns.
    StepSeconds(8.0);
    return outcomes;
  }
};

TEST_F(AdSdkRun, ASeedGivesTheSameAdsAndAdsLeaveTheGamesRandomSequenceAlone) {
  const auto first = Outcomes(11, 12);
  // Seeding and drawing from the game's generator between the two runs shows that the ads take
  // nothing from it: seed 11 must still give the same twelve outcomes.
  engine().Rng().Seed(5);
  const int gameDraw = Random::Range(0, 1000000);
  const auto again = Outcomes(11, 12);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, Outcomes(12, 12));
  // The opposite direction: from the same seed 5, a load comes before the draw. If the load took a
  // number from the game's generator, the draw would differ from gameDraw.
  engine().Rng().Seed(5);
  AdmobInterstitialAd::Load(kAdmobUnit, {}, [](auto, auto) {});
  EXPECT_EQ(Random::Range(0, 1000000), gameDraw);
}

TEST_F(AdSdkRun, StartsFromTheSettingsProfileAndRefusesAnUnknownOne) {
  Settings settings;
  settings.ads.profile = "nofill";
  ASSERT_TRUE(AdSdk::Init(settings, DataDir(), 3));
  ASSERT_NE(AdSdk::Profile(), nullptr);
  EXPECT_EQ(AdSdk::Profile()->fillRate, 0.0f);
  // Not a profile name, so Init has to return false and log the reason rather than fall back to
  // another profile.
  settings.ads.profile = "sometimes";
  EXPECT_FALSE(AdSdk::Init(settings, DataDir(), 3));
  EXPECT_TRUE(log().ContainsSubstring("unknown ad profile"));
  // Ties the names the settings list to the profiles that exist: a name added there without a
  // profile fails here.
  for (std::string_view name : Settings::adProfileNames) EXPECT_TRUE(AdProfile::Named(name)) << name;
}

TEST_F(AdSdkRun, AnswerTimesFromTheSettingsReplaceTheProfilesOwn) {
  Settings settings;
  settings.ads.profile = "nofill";  // 20 to 60 ms of its own
  // With one bound set, the other stays the profile's own: 20 to 60 ms becomes 20 to 30 ms.
  settings.ads.maxLatencyMs = 30;
  ASSERT_TRUE(AdSdk::Init(settings, DataDir(), 3));
  EXPECT_EQ(AdSdk::Profile()->minLatencyMs, 20);
  EXPECT_EQ(AdSdk::Profile()->maxLatencyMs, 30);

  // Zero is a set value and differs from an unset one: it replaces the profile's bound, while
  // reset() further down brings that bound back.
  settings.ads.minLatencyMs = 0;
  settings.ads.maxLatencyMs = 0;
  ASSERT_TRUE(AdSdk::Init(settings, DataDir(), 3));
  EventTrail trail;
  AdmobSdk::Initialize([&](const AdmobInitializationStatus&) { trail.Add("ready"); });
  EXPECT_FALSE(AdmobSdk::IsInitialized()) << "an answer never comes within its call";
  StepSeconds(0.001);
  EXPECT_EQ(trail.names, (std::vector<std::string>{"ready"})) << "an answer of no delay comes with the next frame";

  // A bound set alone that crosses the profile's other one is no range.
  settings.ads.minLatencyMs = 100;
  // The range would be 100 to 60 ms, so Init refuses it, and the message has to name both numbers.
  settings.ads.maxLatencyMs.reset();
  EXPECT_FALSE(AdSdk::Init(settings, DataDir(), 3));
  EXPECT_TRUE(
      log().ContainsSubstring("ads.minLatencyMs (100 ms) is above the profile \"nofill\"'s longest answer time (60 ms)"));
  settings.ads.minLatencyMs.reset();
  // The same from the other side: 20 to 10 ms is no range either.
  settings.ads.maxLatencyMs = 10;
  EXPECT_FALSE(AdSdk::Init(settings, DataDir(), 3));
  EXPECT_TRUE(log().ContainsSubstring(
      "ads.maxLatencyMs (10 ms) is below the profile \"nofill\"'s shortest answer time (20 ms)"));
}

TEST_F(AdSdkRun, TheBundledUnitIdsAndKeyHaveTheFormsTheNetworksAccept) {
  // Reads the settings file that ships with the game, so a mistyped id in the data fails this test
  // and not a later ad request.
  SettingsLoader::Result loaded = SettingsLoader::Load({INK_DATA_DIR "/settings.json", {}, std::nullopt, std::nullopt});
  ASSERT_TRUE(loaded.ok) << loaded.error;
  const Settings::Ads& ads = loaded.settings.ads;
  for (const std::string& id : {ads.admob.bannerId, ads.admob.interId, ads.admob.rewardId, ads.admob.openAdsId,
                                ads.admob.nativeAdsId, ads.admob.bannerCollapseId})
    EXPECT_TRUE(AdUnitIdForms::IsAdmobAdUnitId(id)) << id;
  for (const std::string& id :
       {ads.applovin.bannerId, ads.applovin.interId, ads.applovin.rewardId, ads.applovin.mrecId})
    EXPECT_TRUE(AdUnitIdForms::IsApplovinAdUnitId(id)) << id;
  EXPECT_TRUE(AdUnitIdForms::IsApplovinSdkKey(ads.applovin.sdkKey));
  // The near misses each break one rule: 15 digits where the accepted form has 16, capital hex
  // digits, and a key of the right 86 characters made of dashes alone.
  EXPECT_FALSE(AdUnitIdForms::IsAdmobAdUnitId("admapp-pub-123456789012345/1234567890"));
  EXPECT_FALSE(AdUnitIdForms::IsApplovinAdUnitId("0123456789ABCDEF"));
  EXPECT_FALSE(AdUnitIdForms::IsApplovinSdkKey(std::string(86, '-')));
}

TEST_F(AdSdkRun, InitialisationCompletesLaterOnTheMainThread) {
  Install(Steady());
  AdmobSdk::SetRaiseAdEventsOnMainThread(true);
  EventTrail trail;
  AdmobSdk::Initialize([&](const AdmobInitializationStatus&) { trail.Add("ready"); });
  EXPECT_FALSE(AdmobSdk::IsInitialized());
  // Steady answers after 500 ms, so 0.55 s is just enough for the answer and the frame that
  // delivers it.
  StepSeconds(0.55);
  EXPECT_TRUE(AdmobSdk::IsInitialized());
  EXPECT_TRUE(AdmobSdk::RaiseAdEventsOnMainThread());
  EXPECT_EQ(trail.names, (std::vector<std::string>{"ready"}));
  EXPECT_FALSE(trail.offMainThread);
}

TEST_F(AdSdkRun, TheAppStateNotifierFollowsTheAppGoingToTheBackgroundAndBack) {
  Install(Steady());
  std::vector<std::string> states;
  AdmobAppStateEventNotifier::AppStateChanged() += [&](AdmobAppState s) { states.emplace_back(AdmobAppStateName(s)); };
  engine().SetAppPaused(true);
  engine().SetAppPaused(false);
  EXPECT_EQ(states, (std::vector<std::string>{"Background", "Foreground"}));
  AdSdk::Shutdown();
  engine().SetAppPaused(true);
  EXPECT_EQ(states.size(), 2u) << "handlers go with the SDKs";
}

TEST_F(AdSdkRun, ShuttingDownDropsWhatWasOnItsWayAndCallsAfterwardsOnlyWarn) {
  Install(Steady());
  bool answered = false;
  AdmobInterstitialAd::Load(kAdmobUnit, {}, [&](auto, auto) { answered = true; });
  // The answer was due 500 ms after the load. Stepping a full second goes well past that, so a
  // dropped answer can't be mistaken for a late one.
  AdSdk::Shutdown();
  StepSeconds(1.0);
  EXPECT_FALSE(answered);
  // With the SDKs down, the load must neither crash nor call back. The log line is the one trace
  // it leaves.
  AdmobInterstitialAd::Load(kAdmobUnit, {}, [&](auto, auto) { answered = true; });
  StepSeconds(1.0);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(log().ContainsSubstring("Ad SDK: not set up"));
}

}  // namespace
}  // namespace ink::test
