#include "app/FirstSceneHandOver.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsFixture.h"
#include "app/FirstScene.h"

namespace ink::test {
namespace {

// The app's first scene with the ads controller beside it, as the app starts: the controller exists before the
// scene is built, and both have their first frame together.
class FirstSceneHandOverTest : public AdsFixture {
 protected:
  AdsController* Start(const AdProfile& profile) {
    AdsController* ads = MakeController(profile);
    // Both live on the app's persistent objects.
    engine().DontDestroyOnLoad(&ads->Owner());
    engine().DontDestroyOnLoad(&game->Owner());
    engine().Scenes().Register(FirstScene::kName, &FirstScene::Build);
    EXPECT_TRUE(engine().Scenes().LoadImmediately(FirstScene::kName));
    // What the "Admob" start-up does once the SDK is ready; the first-time app-open load is part of it.
    ads->isAdmobInited = true;
    ads->LoadOpenAdsFirstTime();
    return ads;
  }
  bool AtHome() { return engine().Scenes().ActiveSceneName() == "HomeScene"; }
  // Steps until the home scene is active or `limit` seconds have passed; the game time it arrived at, or -1.
  double StepUntilHome(double limit, double closeAt = -1.0) {
    while (Now() < limit) {
      if (closeAt >= 0.0 && Now() >= closeAt) {
        EXPECT_TRUE(Click("TestAdCloseButton"));
        closeAt = -1.0;
      }
      StepFrames(1);
      if (AtHome()) return Now();
    }
    return -1.0;
  }
};

// The home scene follows whichever comes first: the first app-open ad closing, its load failing, or 10 s of game
// time (an ad that cannot open, or no answer in time). It is loaded once, also when the ad is closed after the
// fallback has already moved on beneath it.
TEST_F(FirstSceneHandOverTest, HomeFollowsTheFirstAppOpenAdItsFailureOrTheFallback) {
  AdProfile cannotOpen = Steady();
  cannotOpen.failToOpenRate = 1.0f;
  struct Case {
    const char* name;
    AdProfile profile;
    double closeAt;  // when the player closes the ad; -1: never
    double homeFrom, homeTo;
    bool skipped;
  };
  const Case cases[] = {
      {"closed at 3 s", Steady(), 3.0, 3.0, 3.1, false},
      {"no fill", *AdProfile::Named("nofill"), -1.0, 0.0, 0.9, false},
      {"offline", *AdProfile::Named("offline"), -1.0, 0.0, 0.9, false},
      {"cannot open", cannotOpen, -1.0, 9.99, 10.05, true},
      {"no answer in time", Steady(12000), -1.0, 9.99, 10.05, true},
      {"closed after the fallback", Steady(), 12.0, 9.99, 10.05, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsController::ResetForTests();
    homeLoads = 0;
    const double start = Now();
    AdsController* ads = Start(c.profile);
    const double arrived = StepUntilHome(start + 14.0, c.closeAt >= 0 ? start + c.closeAt : -1.0);
    ASSERT_GE(arrived, 0.0);
    EXPECT_GE(arrived - start, c.homeFrom);
    EXPECT_LE(arrived - start, c.homeTo);
    EXPECT_TRUE(ads->isHomeScene);
    EXPECT_EQ(ads->isSkipOpenAds, c.skipped);
    if (c.closeAt > arrived - start) {
      StepSeconds(start + c.closeAt - Now());
      EXPECT_TRUE(Click("TestAdCloseButton"));
    }
    StepSeconds(1.0);
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(homeLoads, 1);
    engine().DestroyImmediate(&ads->gameObject());
    AdSdk::Shutdown();
  }
}

// Came in after the fallback: kept, not shown, and shown at the next return to the foreground.
TEST_F(FirstSceneHandOverTest, AnAppOpenAdThatLoadsAfterTheFallbackWaitsForTheNextReturn) {
  AdsController* ads = Start(Steady(12000));
  StepSeconds(12.5);
  ASSERT_TRUE(AtHome());
  ASSERT_NE(ads->_appOpenAd, nullptr);
  EXPECT_FALSE(log().Contains("Showing app open ad."));
  LeaveAndReturn();
  StepSeconds(0.25);
  EXPECT_TRUE(ads->_appOpenAd->IsShowing());
  EXPECT_EQ(homeLoads, 1);
}

// A run that opens anywhere but the first scene has no start-up phase: nothing takes it to the home scene.
TEST_F(FirstSceneHandOverTest, ARunThatStartsElsewhereStaysWhereItIs) {
  AdsController* ads = MakeController(Steady());
  engine().DontDestroyOnLoad(&ads->Owner());
  engine().DontDestroyOnLoad(&game->Owner());
  engine().Scenes().Register("Level", [] { Engine::Instance().CreateObject("level-object"); });
  ASSERT_TRUE(engine().Scenes().LoadImmediately("Level"));
  ads->isAdmobInited = true;
  ads->LoadOpenAdsFirstTime();
  StepSeconds(12.0);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level");
  EXPECT_EQ(homeLoads, 0);
  ASSERT_NE(ads->_appOpenAd, nullptr);
  EXPECT_FALSE(ads->_appOpenAd->IsShowing()) << "held for the next return to the foreground";
}

}  // namespace
}  // namespace ink::test
