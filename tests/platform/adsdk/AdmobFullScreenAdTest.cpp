/*
 * Takes the interstitial, rewarded and app open ads through loading, showing, failing and closing.
 * The behaviour they share is written once as typed tests, with ShowAd hiding the one difference
 * in how they are shown. Showing an ad spends it at once, while its events wait for the next
 * frame, so the tests check the state right after the call and the trail after a step. Load
 * errors, the reward countdown and ownership during the closing events have tests of their own.
 */
#include <gtest/gtest.h>

#include "AdSdkFixture.h"
#include "platform/adsdk/AdmobAppOpenAd.h"
#include "platform/adsdk/AdmobInterstitialAd.h"
#include "platform/adsdk/AdmobRewardedAd.h"

namespace ink::test {
namespace {

using Strings = std::vector<std::string>;

// The same show for each format: the rewarded one takes a reward callback and cannot be closed before its
// countdown is over.
void ShowAd(AdmobInterstitialAd& ad, EventTrail&) { ad.Show(); }
void ShowAd(AdmobAppOpenAd& ad, EventTrail&) { ad.Show(); }
// The reward goes into the same trail as the ad's events, so its place in their order can be
// checked.
void ShowAd(AdmobRewardedAd& ad, EventTrail& trail) {
  ad.Show([&trail](AdmobReward) { trail.Add("reward"); });
}

// One suite for the three formats. The base class depends on Ad, so the tests must reach the
// fixture's members through this-> or the class name.
template <class Ad>
class AdmobFullScreen : public AdSdkFixture {};

using Formats = ::testing::Types<AdmobInterstitialAd, AdmobRewardedAd, AdmobAppOpenAd>;
TYPED_TEST_SUITE(AdmobFullScreen, Formats);

TYPED_TEST(AdmobFullScreen, LoadsShowsAndClosesWithItsEventsInOrderOnTheMainThread) {
  this->Install(AdSdkFixture::Steady());
  auto ad = this->template LoadNow<TypeParam>(AdSdkFixture::kAdmobUnit);
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_EQ(ad->GetResponseInfo().GetResponseId().size(), 16u);
  EventTrail trail;
  Watch(*ad, trail);
  ShowAd(*ad, trail);
  EXPECT_TRUE(trail.names.empty()) << "nothing is raised inside the call";
  // The ad counts as used from the moment Show is called, before "opened" has been raised.
  EXPECT_FALSE(ad->CanShowAd());
  this->StepFrames(1);
  EXPECT_EQ(trail.names, (Strings{"opened", "impression", "paid"}));

  // Needed by the rewarded ad, whose close button appears after the countdown. The other formats
  // simply stay open that much longer.
  this->StepSeconds(TestFullScreenAdView::kRewardedCountdownSeconds + 0.1);
  ASSERT_TRUE(this->Click("TestAdCloseButton"));
  // The view goes within the click, but "closed" is an event and comes a frame later.
  EXPECT_FALSE(this->Showing("TestAdCloseButton"));
  this->StepFrames(1);
  Strings expected{"opened", "impression", "paid"};
  // The reward is earned when the countdown ends, so it comes before "closed" and not as a result
  // of closing.
  if (std::is_same_v<TypeParam, AdmobRewardedAd>) expected.push_back("reward");
  expected.push_back("closed");
  EXPECT_EQ(trail.names, expected);
  EXPECT_FALSE(trail.offMainThread);
}

TYPED_TEST(AdmobFullScreen, AnAdThatFailsToOpenIsSpentAndSaysSo) {
  AdProfile profile = AdSdkFixture::Steady();
  // The load still succeeds; only the opening fails, so LoadNow returns an ad that looks ready.
  profile.failToOpenRate = 1.0f;
  this->Install(profile);
  auto ad = this->template LoadNow<TypeParam>(AdSdkFixture::kAdmobUnit);
  ASSERT_NE(ad, nullptr);
  EventTrail trail;
  Watch(*ad, trail);
  ShowAd(*ad, trail);
  this->StepFrames(1);
  EXPECT_FALSE(this->Showing("TestAdCloseButton"));
  EXPECT_FALSE(ad->CanShowAd());
  ShowAd(*ad, trail);  // a second try finds it used
  this->StepFrames(1);
  // The two codes differ: the first try could not open, and the second finds an ad that the failed
  // try had already used up.
  EXPECT_EQ(trail.names, (Strings{"failed " + std::to_string(AdmobAdError::kCannotOpen),
                                  "failed " + std::to_string(AdmobAdError::kAdAlreadyUsed)}));
}

class AdmobLoads : public AdSdkFixture {};

TEST_F(AdmobLoads, AnswerAfterTheProfilesLatencyOnTheEngineClock) {
  Install(Steady(500));
  bool answered = false;
  AdmobInterstitialAd::Load(kAdmobUnit, {}, [&](auto, auto) { answered = true; });
  EXPECT_FALSE(answered);
  // Brackets the 500 ms answer: nothing at 450 ms, and the answer there by 550 ms.
  StepSeconds(0.45);
  EXPECT_FALSE(answered);
  StepSeconds(0.1);
  EXPECT_TRUE(answered);
}

TEST_F(AdmobLoads, ReadyProfilesFillOrFailAsTheyPromise) {
  struct Case {
    const char* profile;
    std::optional<int> error;
  };
  for (const Case& c : {Case{"fill", std::nullopt}, Case{"nofill", AdmobAdError::kNoFill},
                        Case{"offline", AdmobAdError::kNetworkError}}) {
    SCOPED_TRACE(c.profile);
    Install(*AdProfile::Named(c.profile));
    std::optional<AdmobAdError> error;
    auto ad = LoadNow<AdmobRewardedAd>(kAdmobUnit, &error);
    EXPECT_EQ(ad != nullptr, !c.error.has_value());
    // Comparing optionals covers both cases at once: "fill" expects no error, the others a given
    // code. LoadNow itself fails the test if no answer comes.
    EXPECT_EQ(error ? std::optional<int>(error->code) : std::nullopt, c.error);
  }
}

TEST_F(AdmobLoads, AUnitIdOfAnotherFormIsAnInvalidRequest) {
  Install(Steady());
  std::optional<AdmobAdError> error;
  // The digits are well formed and only the prefix differs from kAdmobUnit, so the refusal comes
  // from the form of the id.
  EXPECT_EQ(LoadNow<AdmobInterstitialAd>("ca-app-pub-1234567890123456/1234567890", &error), nullptr);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, AdmobAdError::kInvalidRequest);
}

class AdmobRewarded : public AdSdkFixture {};

TEST_F(AdmobRewarded, GrantsTheRewardOnlyWhenTheCountdownIsOverAndThenOffersTheClose) {
  Install(Steady());
  auto ad = LoadNow<AdmobRewardedAd>(kAdmobUnit);
  ASSERT_NE(ad, nullptr);
  int rewards = 0;
  ad->Show([&](AdmobReward) { ++rewards; });
  // Stops 0.2 s short of the end. The next 0.3 s goes 0.1 s past it, so the reward and the close
  // button must both appear in between.
  StepSeconds(TestFullScreenAdView::kRewardedCountdownSeconds - 0.2);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Showing("TestAdCloseButton"));
  StepSeconds(0.3);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Showing("TestAdCloseButton"));
}

TEST_F(AdmobRewarded, AViewTheProfileDoesNotRewardClosesWithoutTheReward) {
  AdProfile profile = Steady();
  // The countdown and the close button work as before; only the reward is left out, so the trail
  // goes straight from "paid" to "closed".
  profile.rewardRate = 0.0f;
  Install(profile);
  auto ad = LoadNow<AdmobRewardedAd>(kAdmobUnit);
  ASSERT_NE(ad, nullptr);
  EventTrail trail;
  Watch(*ad, trail);
  ad->Show([&](AdmobReward) { trail.Add("reward"); });
  StepSeconds(TestFullScreenAdView::kRewardedCountdownSeconds + 0.1);
  ASSERT_TRUE(Click("TestAdCloseButton"));
  StepFrames(1);
  EXPECT_EQ(trail.names, (Strings{"opened", "impression", "paid", "closed"}));
}

TEST_F(AdmobRewarded, ACallersActionAfterTheCloseHandlerStillRunsWhenThatHandlerDestroysTheAd) {
  Install(Steady());
  auto ad = LoadNow<AdmobRewardedAd>(kAdmobUnit);
  ASSERT_NE(ad, nullptr);
  std::vector<std::string> order;
  // Stands for the game's reference. Once ad is reset below, the test holds the ad through this
  // pointer alone.
  std::shared_ptr<AdmobRewardedAd> holder = ad;
  ad->OnAdFullScreenContentClosed += [&] {
    order.push_back("controller");
    holder->Destroy();
    holder.reset();  // the game's only reference goes
  };
  // Added second, so it runs after the handler that destroys the ad and drops the last reference.
  // Raising the event must therefore not depend on the ad staying alive until the last handler.
  ad->OnAdFullScreenContentClosed += [&] { order.push_back("action"); };
  // A null reward callback is allowed: the countdown still ends and the ad can still be closed.
  ad->Show(nullptr);
  ad.reset();
  StepSeconds(TestFullScreenAdView::kRewardedCountdownSeconds + 0.1);
  ASSERT_TRUE(Click("TestAdCloseButton"));
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"controller", "action"}));
}

TEST_F(AdmobRewarded, DestroyingAShowingAdTakesItOffTheScreenWithoutEvents) {
  Install(Steady());
  auto ad = LoadNow<AdmobInterstitialAd>(kAdmobUnit);
  ASSERT_NE(ad, nullptr);
  EventTrail trail;
  Watch(*ad, trail);
  ad->Show();
  // Destroyed in the same frame as the Show, while its opening events are still waiting. They must
  // be dropped along with the view.
  ad->Destroy();
  StepFrames(2);
  EXPECT_FALSE(Showing("TestAdCloseButton"));
  EXPECT_TRUE(trail.names.empty());
}

}  // namespace
}  // namespace ink::test
