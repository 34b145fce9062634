/*
 * Tests the second ad network, whose calls are static and name an ad by its unit id instead of
 * handing back an object. Results therefore arrive through shared event sets per format, which a
 * test subscribes to before it loads or shows anything. The order is Install, then a well-formed
 * key and InitializeSdk, then loading; a load made earlier fails with an error event. Banners and
 * the larger MRec are created hidden, load by themselves and refresh on a timer, so their tests
 * count loads and compare rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AdSdkFixture.h"
#include "platform/adsdk/AdSdkCore.h"
#include "platform/adsdk/ApplovinAdViewUnit.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinSdk.h"

namespace ink::test {
namespace {

using Strings = std::vector<std::string>;

class Applovin : public AdSdkFixture {
 protected:
  // Takes the part of the events that interstitial and rewarded ads have in common, so the same
  // trail serves both. The unit id is noted on loading only, and errors are noted by their code.
  void WatchFullScreen(ApplovinFullScreenAdEvents& events, EventTrail& trail) {
    events.OnAdLoadedEvent += [&trail](std::string unit, ApplovinAdInfo) { trail.Add("loaded " + unit); };
    events.OnAdLoadFailedEvent +=
        [&trail](std::string, ApplovinErrorInfo e) { trail.Add("load failed " + std::to_string(e.code)); };
    events.OnAdDisplayedEvent += [&trail](std::string, ApplovinAdInfo) { trail.Add("displayed"); };
    events.OnAdDisplayFailedEvent += [&trail](std::string, ApplovinErrorInfo e, ApplovinAdInfo) {
      trail.Add("display failed " + std::to_string(e.code));
    };
    events.OnAdRevenuePaidEvent += [&trail](std::string, ApplovinAdInfo) { trail.Add("revenue"); };
    events.OnAdHiddenEvent += [&trail](std::string, ApplovinAdInfo) { trail.Add("hidden"); };
  }
  // Needs Install first, with a profile that can initialise within 0.55 s. The assertion leaves
  // only this helper, so a test goes on after a failed start, though it is already marked as
  // failed.
  void Start() {
    ApplovinSdk::SetSdkKey(kSdkKey);
    ApplovinSdk::InitializeSdk();
    StepSeconds(0.55);
    ASSERT_TRUE(ApplovinSdk::IsInitialized());
  }
};

TEST_F(Applovin, StartsOnlyWithAWellFormedKeyAndSaysSoOnce) {
  Install(Steady());
  int initialised = 0;
  ApplovinCallbacks::OnSdkInitializedEvent() += [&](ApplovinSdkConfiguration) { ++initialised; };
  // A malformed key stops the start-up: no event comes, and the log says why without repeating the
  // key.
  ApplovinSdk::SetSdkKey("short-key");
  ApplovinSdk::InitializeSdk();
  StepSeconds(0.55);
  EXPECT_EQ(initialised, 0);
  EXPECT_FALSE(ApplovinSdk::IsInitialized());
  EXPECT_TRUE(log().ContainsSubstring("SDK key is missing or malformed"));
  EXPECT_FALSE(log().ContainsSubstring("short-key")) << "the key stays out of the log";

  ApplovinSdk::SetSdkKey(kSdkKey);
  ApplovinSdk::InitializeSdk();
  // The second call joins a start-up already under way, so the event must come once and not twice.
  ApplovinSdk::InitializeSdk();  // while one start-up is on its way
  StepSeconds(0.55);
  EXPECT_EQ(initialised, 1);
}

TEST_F(Applovin, OfflineTheSdkNeverReportsInitialised) {
  Install(*AdProfile::Named("offline"));
  int initialised = 0;
  ApplovinCallbacks::OnSdkInitializedEvent() += [&](ApplovinSdkConfiguration) { ++initialised; };
  ApplovinSdk::SetSdkKey(kSdkKey);
  ApplovinSdk::InitializeSdk();
  // One second leaves time for an answer, so the zero means that the event is withheld when
  // offline.
  StepSeconds(1.0);
  EXPECT_EQ(initialised, 0);
}

TEST_F(Applovin, InterstitialLoadsShowsAndHidesWithItsEvents) {
  Install(Steady());
  Start();
  EventTrail trail;
  WatchFullScreen(ApplovinCallbacks::Interstitial(), trail);
  ApplovinSdk::LoadInterstitial(kApplovinUnit);
  EXPECT_FALSE(ApplovinSdk::IsInterstitialReady(kApplovinUnit));
  StepSeconds(0.55);
  EXPECT_TRUE(ApplovinSdk::IsInterstitialReady(kApplovinUnit));
  ApplovinSdk::ShowInterstitial(kApplovinUnit);
  StepFrames(1);
  // The ad is spent once shown, so the game has to load another before it can show one again.
  EXPECT_FALSE(ApplovinSdk::IsInterstitialReady(kApplovinUnit));
  ASSERT_TRUE(Click("TestAdCloseButton"));
  StepFrames(1);
  EXPECT_EQ(trail.names, (Strings{std::string("loaded ") + kApplovinUnit, "displayed", "revenue", "hidden"}));
  EXPECT_FALSE(trail.offMainThread);
}

TEST_F(Applovin, TheRewardIsReceivedAfterTheCountdownAndBeforeTheAdIsHidden) {
  Install(Steady());
  Start();
  EventTrail trail;
  WatchFullScreen(ApplovinCallbacks::Rewarded(), trail);
  // WatchFullScreen leaves the reward out. Adding it to the same trail lets the last check place
  // it between "revenue" and "hidden".
  ApplovinCallbacks::Rewarded().OnAdReceivedRewardEvent +=
      [&trail](std::string, ApplovinReward, ApplovinAdInfo) { trail.Add("reward"); };
  ApplovinSdk::LoadRewardedAd(kApplovinUnit);
  StepSeconds(0.55);
  ApplovinSdk::ShowRewardedAd(kApplovinUnit);
  // Ends 0.2 s before the countdown does, so no reward may have come yet. The next step passes the
  // end by 0.1 s and brings the close button.
  StepSeconds(TestFullScreenAdView::kRewardedCountdownSeconds - 0.2);
  EXPECT_EQ(std::count(trail.names.begin(), trail.names.end(), "reward"), 0);
  StepSeconds(0.3);
  ASSERT_TRUE(Click("TestAdCloseButton"));
  StepFrames(1);
  EXPECT_EQ(trail.names, (Strings{std::string("loaded ") + kApplovinUnit, "displayed", "revenue", "reward", "hidden"}));
}

TEST_F(Applovin, FailuresToLoadAndToDisplayComeAsTheirEvents) {
  struct Case {
    const char* name;
    float fillRate;
    float failToOpenRate;
    bool initialise;
    Strings expected;
  };
  const std::string loaded = std::string("loaded ") + kApplovinUnit;
  // Each case lists the event of the load and then that of the show. Showing after a failed load
  // is reported as not ready, while an ad that loaded but can't open gives a display failure of
  // its own.
  const Case cases[] = {
      {"no fill",
       0.0f,
       0.0f,
       true,
       {"load failed " + std::to_string(ApplovinErrorInfo::kNoFill),
        "display failed " + std::to_string(ApplovinErrorInfo::kAdNotReady)}},
      {"cannot open",
       1.0f,
       1.0f,
       true,
       {loaded, "display failed " + std::to_string(ApplovinErrorInfo::kDisplayFailed)}},
      {"not started",
       1.0f,
       0.0f,
       false,
       {"load failed " + std::to_string(ApplovinErrorInfo::kSdkNotInitialized),
        "display failed " + std::to_string(ApplovinErrorInfo::kAdNotReady)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdProfile profile = Steady();
    profile.fillRate = c.fillRate;
    profile.failToOpenRate = c.failToOpenRate;
    Install(profile);
    // The last case skips this after two that ran it, so it also relies on Install beginning with
    // an SDK that isn't initialised.
    if (c.initialise) Start();
    EventTrail trail;
    WatchFullScreen(ApplovinCallbacks::Interstitial(), trail);
    ApplovinSdk::LoadInterstitial(kApplovinUnit);
    StepSeconds(0.55);
    // Shown without asking whether it is ready, since the event raised for an ad that isn't ready
    // is part of what is tested.
    ApplovinSdk::ShowInterstitial(kApplovinUnit);
    StepFrames(1);
    EXPECT_EQ(trail.names, c.expected);
    EXPECT_FALSE(Showing("TestAdCloseButton"));
  }
}

TEST_F(Applovin, BannerIsCreatedHiddenAndRefreshesEveryThirtySecondsFilledOrNot) {
  AdProfile nofill = Steady();
  nofill.fillRate = 0.0f;
  Install(nofill);
  Start();
  std::vector<double> failures;
  ApplovinCallbacks::Banner().OnAdLoadFailedEvent += [&](std::string, ApplovinErrorInfo) { failures.push_back(Now()); };
  // The wish to refresh has to be remembered for a unit that has no banner yet, or only the first
  // load would ever happen.
  ApplovinSdk::StartBannerAutoRefresh(kApplovinUnit);  // before the banner exists, as the game does
  ApplovinSdk::CreateBanner(kApplovinUnit, ApplovinAdViewPosition::BottomCenter);
  // With a refresh of 30 s and an answer after 0.5 s this steps 61.55 s. The failures fall at
  // about 0.5, 31 and 61.5 s, which makes three.
  StepSeconds(0.55 + 2 * (ApplovinAdViewUnit::kRefreshMs / 1000.0 + 0.5));
  ASSERT_EQ(failures.size(), 3u);
  // The 30 s run from the last answer and the next one takes 0.5 s, hence 30.5. The tolerance
  // allows for answers landing on whole frames.
  EXPECT_NEAR(failures[1] - failures[0], 30.5, 0.05);
  ApplovinSdk::StopBannerAutoRefresh(kApplovinUnit);
  // Long enough for two more refreshes, so an unchanged count shows that the timer has stopped.
  StepSeconds(61);
  EXPECT_EQ(failures.size(), 3u);
}

TEST_F(Applovin, AFixedSizeBannerAndTheMrecSitWhereTheyWereCreatedAndShowOnlyWhenAsked) {
  Install(Steady());
  Start();
  int mrecLoads = 0;
  ApplovinCallbacks::MRec().OnAdLoadedEvent += [&](std::string, ApplovinAdInfo) { ++mrecLoads; };
  ApplovinSdk::CreateBanner(kApplovinUnit, ApplovinAdViewPosition::BottomCenter);
  // Turns off the width that adapts to the screen, so the banner keeps its fixed 320 by 50.
  ApplovinSdk::SetBannerExtraParameter(kApplovinUnit, "adaptive_banner", "false");
  ApplovinSdk::SetBannerBackgroundColor(kApplovinUnit, Color::Black());
  ApplovinSdk::CreateMRec("fedcba9876543210", ApplovinAdViewPosition::TopCenter);
  StepSeconds(0.55);
  // The views belong to the SDK core and these are plain pointers into it, so banner must not be
  // used after DestroyBanner below.
  ApplovinAdViewUnit* banner = AdSdkCore::Current()->Applovin().AdView(ApplovinAdViewUnit::Kind::Banner, kApplovinUnit);
  ApplovinAdViewUnit* mrec =
      AdSdkCore::Current()->Applovin().AdView(ApplovinAdViewUnit::Kind::MRec, "fedcba9876543210");
  ASSERT_TRUE(banner && mrec);
  // The MRec loads while still hidden, so it is ready by the time it is asked for.
  EXPECT_EQ(mrecLoads, 1);
  // On the 540 by 960 screen, centring gives x = (540 - 320) / 2 = 110, and the bottom edge gives
  // y = 960 - 50 = 910. The MRec gets x = (540 - 300) / 2 = 120 and y = 0.
  EXPECT_EQ(banner->ScreenRect(), (UiRect{110, 910, 320, 50}));
  EXPECT_EQ(mrec->ScreenRect(), (UiRect{120, 0, 300, 250}));
  EXPECT_FALSE(banner->IsOnScreen());
  EXPECT_FALSE(mrec->IsOnScreen());
  // Showing and hiding a loaded view takes effect within the call, so no frame is stepped before
  // the checks.
  ApplovinSdk::ShowMRec("fedcba9876543210");
  EXPECT_TRUE(mrec->IsOnScreen());
  ApplovinSdk::HideMRec("fedcba9876543210");
  EXPECT_FALSE(mrec->IsOnScreen());
  ApplovinSdk::DestroyBanner(kApplovinUnit);
  EXPECT_EQ(AdSdkCore::Current()->Applovin().AdView(ApplovinAdViewUnit::Kind::Banner, kApplovinUnit), nullptr);
}

}  // namespace
}  // namespace ink::test
