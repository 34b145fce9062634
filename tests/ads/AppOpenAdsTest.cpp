#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"

namespace ink::test {
namespace {

using namespace std::chrono_literals;

// An app-open ad loaded and waiting, with the start-up phase over (no first scene asked for one).
class AppOpenAds : public AdsFixture {
 protected:
  AdsController* ReadyController() {
    AdsController* ads = MakeController(Steady());
    ads->isAdmobInited = true;
    StepFrames(1);
    ads->LoadOpenAdsChangeState();
    StepSeconds(0.6);
    EXPECT_NE(ads->_appOpenAd, nullptr);
    EXPECT_TRUE(ads->isHomeScene);
    return ads;
  }
  bool AppOpenAdOnScreen(AdsController& ads) { return ads._appOpenAd && ads._appOpenAd->IsShowing(); }
};

// Good for less than 4 hours: a return just before shows it 0.2 s later; at exactly 4 hours a fresh ad loads and
// waits for the following return.
TEST_F(AppOpenAds, ValidForLessThanFourHours) {
  struct Case {
    std::chrono::minutes age;
    bool showsNow;
  };
  for (const Case& c : {Case{3h + 59min, true}, Case{4h, false}}) {
    SCOPED_TRACE(c.age.count());
    AdsController* ads = ReadyController();
    utc += c.age;
    LeaveAndReturn();
    StepSeconds(0.15);
    EXPECT_FALSE(AppOpenAdOnScreen(*ads)) << "not before 0.2 s";
    StepSeconds(0.1);
    EXPECT_EQ(AppOpenAdOnScreen(*ads), c.showsNow);
    EXPECT_EQ(log().Contains("Reload and show open ads"), !c.showsNow);
    if (!c.showsNow) {
      StepSeconds(0.6);
      ASSERT_NE(ads->_appOpenAd, nullptr);
      EXPECT_TRUE(ads->_appOpenAd->CanShowAd()) << "the fresh ad waits";
      EXPECT_FALSE(log().Contains("Showing app open ad."));
      LeaveAndReturn();
      StepSeconds(0.25);
      EXPECT_TRUE(AppOpenAdOnScreen(*ads));
    }
    engine().DestroyImmediate(&ads->gameObject());
    AdSdk::Shutdown();
    log().Clear();
  }
}

// While an "Admob" interstitial keeps the flag up (ads opened from a click do not count as leaving), a return
// shows no app-open ad; once the interstitial closes the next return does.
TEST_F(AppOpenAds, NoAppOpenAdWhileAnotherAdKeepsTheFlagUp) {
  game->adsOpenWhenClickAds = false;
  AdsController* ads = ReadyController();
  ads->LoadInterstitialAd();
  StepSeconds(0.6);
  ads->ShowInterstitialAd({});
  ASSERT_TRUE(ads->isShowingAdsDontChangeState);
  StepFrames(2);
  const size_t from = log().Entries().size();
  LeaveAndReturn();
  StepSeconds(0.3);
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{
                                  "App State changed to : Background",
                                  "Don't show open ads when change state because user watch ads",
                                  "App State changed to : Foreground",
                                  "Don't show open ads when change state because user watch ads",
                              }));
  EXPECT_FALSE(AppOpenAdOnScreen(*ads));
  ASSERT_TRUE(Click("TestAdCloseButton"));
  StepFrames(2);
  EXPECT_FALSE(ads->isShowingAdsDontChangeState);
  LeaveAndReturn();
  StepSeconds(0.25);
  EXPECT_TRUE(AppOpenAdOnScreen(*ads));
}

TEST_F(AppOpenAds, ReturnBeforeTheStartUpPhaseIsOverOnlyLogsTheState) {
  AdsController* ads = MakeController(Steady());
  ads->isAdmobInited = true;
  ads->ExpectFirstSceneHandOver();
  StepFrames(1);
  ads->LoadOpenAdsChangeState();
  StepSeconds(0.6);
  ASSERT_NE(ads->_appOpenAd, nullptr);
  ASSERT_FALSE(ads->isHomeScene);
  const size_t from = log().Entries().size();
  LeaveAndReturn();
  StepSeconds(1.0);
  EXPECT_EQ(LinesSince(from),
            (std::vector<std::string>{"App State changed to : Background", "App State changed to : Foreground"}));
  EXPECT_FALSE(AppOpenAdOnScreen(*ads));
}

// Closing or failing to open both bring the next ad in through the change-state load; opening is counted.
TEST_F(AppOpenAds, AfterItsShowTheNextAdLoads) {
  for (float failToOpen : {0.0f, 1.0f}) {
    SCOPED_TRACE(failToOpen);
    AdProfile profile = Steady();
    profile.failToOpenRate = failToOpen;
    AdsController* ads = MakeController(profile);
    ads->isAdmobInited = true;
    StepFrames(1);
    ads->LoadOpenAdsChangeState();
    StepSeconds(0.6);
    std::weak_ptr<AdmobAppOpenAd> shown = ads->_appOpenAd;
    ads->ShowAppOpenAd();
    StepFrames(2);
    if (failToOpen == 0.0f) {
      EXPECT_TRUE(log().Contains("App open ad full screen content opened."));
      ASSERT_TRUE(Click("TestAdCloseButton"));
      StepFrames(2);
      EXPECT_TRUE(log().Contains("App open ad full screen content closed."));
    } else {
      EXPECT_TRUE(log().ContainsSubstring("App open ad failed to open full screen content with error : "));
    }
    EXPECT_TRUE(log().Contains("Destroying app open ad."));
    StepSeconds(0.6);
    ASSERT_NE(ads->_appOpenAd, nullptr);
    EXPECT_NE(ads->_appOpenAd, shown.lock()) << "a fresh ad replaced the one shown";
    engine().DestroyImmediate(&ads->gameObject());
    AdSdk::Shutdown();
    log().Clear();
  }
}

}  // namespace
}  // namespace ink::test
