#include "ads/AdsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ads/AdReloadBackoff.h"
#include "ads/AdsFixture.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/http/HttpService.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace ink::test {
namespace {

using AdsControllerTest = AdsFixture;
using AdsControllerCurrent = EngineHarness;

TEST_F(AdsControllerCurrent, IsTheLiveGameManagersControllerOrNull) {
  EXPECT_EQ(AdsController::Current(), nullptr) << "no game manager yet";
  GameManager* gm = Create("GameManager")->AddComponent<GameManager>();
  EXPECT_EQ(AdsController::Current(), nullptr) << "a game manager without an ads controller";
  AdsController* ads = Create("AdsController")->AddComponent<AdsController>();
  gm->adsController = ads;
  EXPECT_EQ(AdsController::Current(), ads);
}

// With an ad ready the follow-up waits for the close; without one it runs at once, so play goes on either way.
TEST_F(AdsControllerTest, InterstitialFollowUpRunsAfterTheCloseOrAtOnceWhenNoneIsReady) {
  struct Case {
    const char* profile;
    bool adReady;
  };
  for (const Case& c : {Case{"fill", true}, Case{"nofill", false}}) {
    SCOPED_TRACE(c.profile);
    AdsController* ads = MakeController(c.profile);
    ads->LoadInterstitialAd();
    WaitForLoads();
    ASSERT_EQ(ads->interstitialAd != nullptr, c.adReady);
    int runs = 0;
    ads->ShowInterstitialAd([&] { ++runs; });
    if (c.adReady) {
      EXPECT_EQ(runs, 0);
      StepFrames(2);
      EXPECT_TRUE(log().Contains("Interstitial ad full screen content opened."));
      CloseAd();
      EXPECT_TRUE(log().Contains("Interstitial ad full screen content closed."));
    } else {
      EXPECT_TRUE(log().Contains(LogLevel::Warning,
                                 "Interstitial ad applovin is not ready. Make sure to load it before showing."));
      EXPECT_TRUE(log().Contains(LogLevel::Error, "Interstitial ad admob not ready"));
    }
    EXPECT_EQ(runs, 1);
    engine().DestroyImmediate(&ads->gameObject());
    AdSdk::Shutdown();
  }
}

// With no "Admob" ad ready the "Applovin" one shows; its follow-up waits for the hidden event.
TEST_F(AdsControllerTest, InterstitialFallsBackToApplovinAndRunsTheActionWhenHidden) {
  AdsController* ads = MakeController("fill");
  ads->InitMobileAds();
  WaitForLoads();
  ASSERT_TRUE(ads->isApplovinInited);
  ASSERT_TRUE(ApplovinSdk::IsInterstitialReady(kApplovinUnit));
  ASSERT_NE(ads->interstitialAd, nullptr);
  ads->interstitialAd->Destroy();
  ads->interstitialAd = nullptr;
  const size_t from = log().Entries().size();
  int runs = 0;
  ads->ShowInterstitialAd([&] { ++runs; });
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"Show interstitial ad applovin", "Interstitial ad admob not ready"}));
  StepFrames(2);
  EXPECT_EQ(runs, 0);
  CloseAd();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log().Contains("Action in interstitial invoked"));
  EXPECT_TRUE(ads->OnInterstitialHidden.empty());
}

// An "Applovin" interstitial that cannot be displayed must not hold the Play, Next or replay that asked for it:
// the action runs once, at the failure, and is not run again by a later hidden event; the unit loads again.
TEST_F(AdsControllerTest, ApplovinInterstitialThatFailsToDisplayRunsTheActionOnceAndLoadsAgain) {
  AdProfile profile = *AdProfile::Named("fill");
  profile.failToOpenRate = 1.0f;
  AdsController* ads = MakeController(profile);
  ads->InitMobileAds();
  WaitForLoads();
  ASSERT_TRUE(ApplovinSdk::IsInterstitialReady(kApplovinUnit));
  ASSERT_NE(ads->interstitialAd, nullptr);
  ads->interstitialAd->Destroy();
  ads->interstitialAd = nullptr;
  int runs = 0;
  ads->ShowInterstitialAd([&] { ++runs; });
  EXPECT_TRUE(log().Contains("Show interstitial ad applovin"));
  EXPECT_EQ(runs, 0) << "the action waits for the ad";
  StepFrames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ads->OnInterstitialHidden.empty());
  WaitForLoads();
  EXPECT_TRUE(ApplovinSdk::IsInterstitialReady(kApplovinUnit)) << "the failure loads the unit again";
  ApplovinCallbacks::Interstitial().OnAdHiddenEvent.Raise(kApplovinUnit, ApplovinAdInfo{});
  EXPECT_EQ(runs, 1) << "a later close does not run the old action again";
}

TEST_F(AdsControllerTest, InterstitialWithAdsSwitchedOffRunsTheActionAndLogsNothing) {
  AdsController* ads = MakeController("fill");
  ads->LoadInterstitialAd();
  WaitForLoads();
  ASSERT_NE(ads->interstitialAd, nullptr);
  game->isAdsAvailable = false;
  const size_t before = log().Entries().size();
  int runs = 0;
  ads->ShowInterstitialAd([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(log().Entries().size(), before);
  EXPECT_TRUE(ads->interstitialAd->CanShowAd()) << "nothing was shown";
}

TEST_F(AdsControllerTest, RewardedActionRunsOnceAfterTheClose) {
  AdsController* ads = MakeController("fill");
  ads->LoadRewardedAd();
  WaitForLoads();
  ASSERT_TRUE(ads->CanShowRewardAd());
  int runs = 0;
  ads->ShowRewardAd([&] { ++runs; });
  StepFrames(2);
  EXPECT_EQ(runs, 0);
  CloseAd();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log().Contains("Given reward to player"));
  WaitForLoads();
  EXPECT_TRUE(ads->CanShowRewardAd()) << "a fresh ad replaces the closed one";
  EXPECT_EQ(runs, 1);
}

// With no "Admob" rewarded ad the "Applovin" one shows; its action waits for the reward, not for the hidden event,
// and a view that earns none keeps the action pending. The hidden event reloads the "Admob" ad.
TEST_F(AdsControllerTest, ApplovinRewardedActionRunsOnTheRewardOnly) {
  for (float rewardRate : {1.0f, 0.0f}) {
    SCOPED_TRACE(rewardRate);
    AdProfile profile = *AdProfile::Named("fill");
    profile.rewardRate = rewardRate;
    AdsController* ads = MakeController(profile);
    ads->InitMobileAds();
    WaitForLoads();
    ASSERT_TRUE(ApplovinSdk::IsRewardedAdReady(kApplovinUnit));
    ASSERT_NE(ads->rewardedAd, nullptr);
    ads->rewardedAd->Destroy();
    ads->rewardedAd = nullptr;
    int runs = 0;
    ads->ShowRewardAd([&] { ++runs; });
    EXPECT_TRUE(log().Contains(LogLevel::Error, "rewarded ad not found"));
    ASSERT_EQ(ads->OnRewardHidden.size(), 1u);
    const size_t admobLoads = log().Count("Rewarded ad loaded");
    CloseAd();
    EXPECT_EQ(runs, rewardRate > 0 ? 1 : 0);
    EXPECT_EQ(ads->OnRewardHidden.size(), rewardRate > 0 ? 0u : 1u);
    WaitForLoads();
    EXPECT_EQ(log().Count("Rewarded ad loaded"), admobLoads + 1) << "hidden reloads the Admob rewarded ad";
    engine().DestroyImmediate(&ads->gameObject());
    AdSdk::Shutdown();
  }
}

// An ad that cannot open its content must not swallow the caller's Play or hint.
TEST_F(AdsControllerTest, AdThatFailsToOpenStillRunsTheFollowUpOnce) {
  AdProfile profile = *AdProfile::Named("fill");
  profile.failToOpenRate = 1.0f;
  Install(profile);
  AdsController* ads = Create("AdsController")->AddComponent<AdsController>();
  ads->LoadInterstitialAd();
  ads->LoadRewardedAd();
  WaitForLoads();
  ASSERT_NE(ads->interstitialAd, nullptr);
  ASSERT_NE(ads->rewardedAd, nullptr);
  int interRuns = 0;
  int rewardRuns = 0;
  ads->ShowInterstitialAd([&] { ++interRuns; });
  ads->ShowRewardAd([&] { ++rewardRuns; });
  StepFrames(3);
  WaitForLoads();
  EXPECT_EQ(interRuns, 1);
  EXPECT_EQ(rewardRuns, 1);
  EXPECT_TRUE(log().ContainsSubstring("Interstitial ad failed to open full screen content with error : "));
}

// Offline, each failed load would otherwise start one more probing run; one run per task is pending at a time,
// and it probes again every 4 s (interstitial) and 2 s (rewarded).
TEST_F(AdsControllerTest, ReloadTasksStayBoundedWhileOffline) {
  AdsController* ads = MakeController("nofill");
  for (int i = 0; i < 3; ++i) {
    ads->LoadInterstitialAd();
    ads->LoadRewardedAd();
  }
  WaitForLoads();
  EXPECT_TRUE(ads->IsInterReloadPending());
  EXPECT_TRUE(ads->IsRewardReloadPending());
  const size_t inter = log().Count("Run Reload Inter Ads");
  const size_t reward = log().Count("Run Reload Reward Ads");
  EXPECT_GE(inter, 1u);
  StepSeconds(8.0);
  EXPECT_LE(log().Count("Run Reload Inter Ads") - inter, 2u);
  EXPECT_GE(log().Count("Run Reload Inter Ads") - inter, 1u);
  EXPECT_LE(log().Count("Run Reload Reward Ads") - reward, 4u);
  EXPECT_GE(log().Count("Run Reload Reward Ads") - reward, 3u);
}

// Online with nothing to fill: a unit that asks again after each failure waits its first wait, then twice as
// long each time up to about a minute; once it fills, the next failure waits the first wait again.
class AdsReloadBackoffTest : public AdsFixture {
 protected:
  AdsReloadBackoffTest() {
    probe_.Route("/", {200, "ok", false, ""});
    Settings::Network network;
    network.probeUrl = probe_.Url("/");
    network.timeoutSeconds = 5.0;
    NetworkSettings::Set(network);
  }
  ~AdsReloadBackoffTest() override { NetworkSettings::Set({}); }

  // The probe's answer comes from the HTTP worker, in real time: each frame waits for the answers owed, so that a
  // probe costs a frame of game time however busy the machine is. Bounded in wall time, never a sleep.
  void RunSeconds(double seconds) {
    const double until = Now() + seconds;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Now() < until && std::chrono::steady_clock::now() < deadline) {
      while (engine().Tasks().Queue().ResultsAwaited() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
      engine().Frame();
    }
    ASSERT_GE(Now(), until) << "ran out of wall time";
  }
  // Game seconds between successive lines that begin with `prefix`, from log entry `from` on.
  std::vector<double> Gaps(std::string_view prefix, size_t from) {
    std::vector<double> gaps;
    double last = -1.0;
    for (size_t i = from; i < log().Entries().size(); ++i) {
      const LogEntry& e = log().Entries()[i];
      if (e.message.rfind(prefix, 0) != 0) continue;
      const double at = static_cast<double>(e.frame) / 60.0;
      if (last >= 0.0) gaps.push_back(at - last);
      last = at;
    }
    return gaps;
  }

  // Each wait twice the one before, from `first` up to the cap; a request answers within 60 ms here and a probe
  // costs a frame.
  static void CheckWaits(const std::vector<double>& gaps, double first) {
    ASSERT_GE(gaps.size(), 4u);
    double expected = first;
    for (size_t i = 0; i < gaps.size(); ++i) {
      ASSERT_TRUE(gaps[i] >= expected - 0.05 && gaps[i] <= expected + 0.5)
          << "wait " << i + 1 << " of " << gaps.size() << ": " << gaps[i] << " s, expected about " << expected;
      expected = std::min(expected * 2.0, AdReloadBackoff::kMaxDelayMs / 1000.0);
    }
  }

  LoopbackHttpServer probe_;
  HttpService http_;
};

TEST_F(AdsReloadBackoffTest, UnitsThatReloadOnFailureWaitLongerEachTimeUntilTheyFill) {
  struct Case {
    const char* unit;
    const char* line;  // written once per request (or per reload run) of the unit
    double firstWait;  // seconds
    std::function<void(AdsController&)> failAgain;
    bool closeAd = false;  // failAgain shows an ad, whose close asks for the next one
  };
  const std::vector<Case> cases = {
      {"MREC", "Crete MREC ads", 1.0, [](AdsController& ads) { ads.CreateMREC(); }},
      {"Admob interstitial", "Interstitial ad failed to load", 10.0, [](AdsController& ads) { ads.LoadInterstitialAd(); }},
      {"Admob rewarded", "Reward fialed to load", 10.0, [](AdsController& ads) { ads.LoadRewardedAd(); }},
      // Its ready ad has to be spent first: the close asks for the next one, which finds nothing.
      {"Applovin interstitial and rewarded", "Run Reload Applovin Ads", 10.0,
       [](AdsController& ads) {
         if (ads.interstitialAd) ads.interstitialAd->Destroy();
         ads.interstitialAd = nullptr;
         ads.ShowInterstitialAd(nullptr);
       },
       true},
  };
  AdsController* ads = MakeController("nofill");
  ads->InitMobileAds();
  RunSeconds(250.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    CheckWaits(Gaps(c.line, 0), c.firstWait);
  }

  // Every unit fills once it asks again, within its longest wait; then nothing fills any more.
  AdProfile fill = *AdProfile::Named("nofill");
  fill.fillRate = 1.0f;
  AdSdk::SetProfile(fill);
  RunSeconds(65.0);
  ASSERT_NE(ads->interstitialAd, nullptr);
  ASSERT_NE(ads->rewardedAd, nullptr);
  AdSdk::SetProfile(*AdProfile::Named("nofill"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const size_t from = log().Entries().size();
    c.failAgain(*ads);
    if (c.closeAd) CloseAd();
    // Two waits' time: a reload run already under way (an "Applovin" banner failure starts one) goes first.
    RunSeconds(2.0 * c.firstWait + 4.0);
    const std::vector<double> gaps = Gaps(c.line, from);
    ASSERT_FALSE(gaps.empty());
    EXPECT_LE(gaps[0], c.firstWait + 0.5) << "the fill started the waits over";
  }
}

TEST_F(AdsControllerTest, StartsApplovinOnceAndLeavesNoHandlerBehindWhenDestroyed) {
  const size_t before = ApplovinCallbacks::Interstitial().OnAdHiddenEvent.Count();
  AdsController* ads = MakeController("fill");
  ads->InitMobileAds();
  ads->InitMobileAds();
  EXPECT_EQ(ApplovinCallbacks::Interstitial().OnAdHiddenEvent.Count(), before + 1);
  WaitForLoads();
  EXPECT_TRUE(ads->isApplovinInited);
  EXPECT_EQ(log().Count("MREC ads loaded"), 1u) << "the MREC is created once the SDK has started";
  engine().DestroyImmediate(&ads->gameObject());
  EXPECT_EQ(ApplovinCallbacks::Interstitial().OnAdHiddenEvent.Count(), before);
  EXPECT_EQ(ApplovinCallbacks::OnSdkInitializedEvent().Count(), 0u);
}

TEST_F(AdsControllerTest, CollapsibleRequestIdIsFiveGroupsOfFiveDigits) {
  const std::string first = AdsController::RandomIDForBannerCollap();
  ASSERT_EQ(first.size(), 29u);
  for (size_t i = 0; i < first.size(); ++i) {
    if (i % 6 == 5) {
      EXPECT_EQ(first[i], '-') << i;
    } else {
      EXPECT_TRUE(first[i] >= '0' && first[i] <= '9') << i;
    }
  }
  EXPECT_NE(AdsController::RandomIDForBannerCollap(), first) << "a new id for every load";
}

// The collapsible banner takes the standard one's place once it loads; with ads switched off neither loads.
TEST_F(AdsControllerTest, CollapsibleBannerHidesTheStandardOneUnlessAdsAreOff) {
  for (bool adsOn : {true, false}) {
    SCOPED_TRACE(adsOn);
    game->isAdsAvailable = adsOn;
    const size_t hidesBefore = log().Count("Hiding banner Ad");
    AdsController* ads = MakeController("fill");
    ads->LoadBannerAd();
    ads->LoadBannerCollap();
    WaitForLoads();
    ASSERT_NE(ads->bannerView, nullptr);
    ASSERT_NE(ads->bannerViewCollapse, nullptr);
    EXPECT_EQ(ads->bannerView->IsLoaded(), adsOn);
    EXPECT_EQ(ads->bannerViewCollapse->IsLoaded(), adsOn);
    EXPECT_EQ(ads->bannerView->IsVisible(), false);
    EXPECT_EQ(log().Count("Hiding banner Ad") - hidesBefore, adsOn ? 1u : 0u);
    engine().DestroyImmediate(&ads->gameObject());
    AdSdk::Shutdown();
  }
}

}  // namespace
}  // namespace ink::test
