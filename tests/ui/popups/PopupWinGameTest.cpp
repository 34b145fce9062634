/*
 * Plays the end of a level through the win and loss popups. For a win, the stars light up after
 * the opening, the buttons unlock after the fireworks, and Next leads to the network popup, the
 * rate popup or the following level, depending on stored keys, the connection, the level and the
 * play count. For a loss, Skip needs a connection and Retry replays the level once. The tests set
 * isNetwork on the open popup themselves, so the outcome doesn't hang on a real probe.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gameplay/DogController.h"
#include "gameplay/GameDrawController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "settings/StoredKeys.h"
#include "ui/popups/LevelPopupFixture.h"
#include "ui/popups/PopupLossGame.h"
#include "ui/popups/PopupRateUs.h"
#include "ui/popups/PopupRequireNetwork.h"
#include "ui/popups/PopupWinGame.h"

namespace ink::test {
namespace {

// One frame in seconds: the tolerance for times sampled frame by frame, and the step that lands
// just before or after a moment.
constexpr double kFrame = 1.0 / 60.0;

// A won level scene: its play controller holds the stars earned, and the win popup opens over it.
class PopupWinGameTest : public LevelPopupFixture {
 protected:
  PopupWinGameTest() { play = Create("GameDrawController")->AddComponent<GameDrawController>(); }

  // The star count is set before the popup is shown, after one frame for the managers. A failed
  // show is reported with EXPECT because gtest's ASSERT macros can't be used in a function that
  // returns a value; callers assert the pointer themselves.
  PopupWinGame* OpenWin(int stars) {
    StepFrames(1);
    play->starCollect = stars;
    PopupWinGame* popup = popups->ShowPopup<PopupWinGame>();
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  // Past the celebration, when the buttons take taps.
  void WaitForButtons() { StepSeconds(PopupWinGame::kFireworkGap + PopupWinGame::kCelebrationAfterFireworks + 0.05); }
  // The closing animation takes kOpenFrames frames; the extra one lets what follows the close
  // happen.
  void WaitForClose() { StepFrames(kOpenFrames + 1); }

  static bool Lit(const Ref<UiImage>& star) { return star->color == Color::White(); }

  GameDrawController* play = nullptr;
};

TEST_F(PopupWinGameTest, StarsLightOneByOneWithTheirSoundAfterTheOpeningEnds) {
  struct Case {
    int stars;
    // An empty entry means the star must stay dark: two stars give 0.5 s, 0.7 s and nothing for
    // the third. A count of 0 is expected to light all three, just like 3.
    std::array<std::optional<double>, 3> litAfter;  // seconds after the panel reached full size
  };
  for (const Case& c : {Case{1, {0.5, {}, {}}}, Case{2, {0.5, 0.7, {}}}, Case{3, {0.5, 0.7, 0.9}},
                        Case{0, {0.5, 0.7, 0.9}}}) {
    SCOPED_TRACE("stars " + std::to_string(c.stars));
    audio.calls.clear();
    PopupWinGame* popup = OpenWin(c.stars);
    ASSERT_NE(popup, nullptr);
    const double shownAt = Now();
    const std::array<Ref<UiImage>, 3> stars{popup->star_1, popup->star_2, popup->star_3};
    SceneObject& panel = *popup->dotweenController->owner.Get();
    // Stars begin opaque black, and Lit takes pure white as lit, so a star still changing colour
    // doesn't count yet.
    for (const Ref<UiImage>& star : stars) EXPECT_EQ(star->color, (Color{0, 0, 0, 1}));

    std::optional<double> opened;
    std::array<std::optional<double>, 3> litAt;
    while (Now() < shownAt + 2.0) {
      StepFrames(1);
      // The opening ends at the first frame with no tween running on the panel. The star times are
      // measured from there, not from the call that showed the popup.
      if (!opened && !tweens.IsTweening(panel)) opened = Now();
      for (size_t i = 0; i < 3; ++i)
        if (!litAt[i] && Lit(stars[i])) litAt[i] = Now();
    }
    ASSERT_TRUE(opened);
    EXPECT_NEAR(*opened - shownAt, PopupTemplates::kOpenSeconds, kFrame * 1.01);
    int litCount = 0;
    for (size_t i = 0; i < 3; ++i) {
      // Presence is compared before the time, so a star that lit when it should not, or stayed
      // dark when it should have lit, fails here and neither empty value is read below.
      ASSERT_EQ(litAt[i].has_value(), c.litAfter[i].has_value()) << "star " << i + 1;
      if (litAt[i]) {
        EXPECT_NEAR(*litAt[i] - *opened, *c.litAfter[i], kFrame * 1.01) << "star " << i + 1;
      }
      litCount += litAt[i] ? 1 : 0;
    }
    // Two firework sounds come first, then one "StarSound" for each star seen to light: two lit
    // stars make four sounds in this order.
    std::vector<std::string> expected{"Firework_1", "Firework_2"};
    expected.insert(expected.end(), static_cast<size_t>(litCount), "StarSound");
    EXPECT_EQ(SoundsPlayed(), expected);
    // The popup was left open, so it is destroyed before the next case opens a fresh one with dark
    // stars.
    engine().DestroyImmediate(&popup->Owner());
  }
}

TEST_F(PopupWinGameTest, TheButtonsWaitForTheCelebrationAndTheFireworksGoOffInTurn) {
  PopupWinGame* popup = OpenWin(2);
  ASSERT_NE(popup, nullptr);
  const double shownAt = Now();
  EXPECT_TRUE(popups->CheckPopupShowing<PopupWinGame>());
  StepFrames(1);
  EXPECT_TRUE(popup->firework_1->IsPlaying());
  EXPECT_FALSE(popup->firework_2->IsPlaying());
  StepSeconds(PopupWinGame::kFireworkGap + kFrame);
  EXPECT_TRUE(popup->firework_2->IsPlaying());

  // Just before the end of the celebration a tap on either button does nothing.
  const double unlocked = PopupWinGame::kFireworkGap + PopupWinGame::kCelebrationAfterFireworks;
  // Steps only the time still missing: the target is one frame before the unlock, and Now()
  // already includes the frames run above.
  StepSeconds(shownAt + unlocked - kFrame - Now());
  EXPECT_FALSE(popup->btnNext->Interactable());
  EXPECT_FALSE(popup->btnRetry->Interactable());
  popup->btnNext->Click();
  popup->btnRetry->Click();
  // Long enough for a close to finish had a tap been taken, so a popup still showing proves that
  // both taps were dropped. The wait also passes the unlock time, which is why both buttons are
  // interactable further down.
  WaitForClose();
  EXPECT_TRUE(popups->CheckPopupShowing<PopupWinGame>());
  EXPECT_EQ(levels->numberPlayAgain, 0);
  EXPECT_EQ(levels->numberPlayGame, 0);

  EXPECT_TRUE(popup->btnNext->Interactable());
  EXPECT_TRUE(popup->btnRetry->Interactable());
}

TEST_F(PopupWinGameTest, RetryReplaysTheLevelOnceThroughTheLevelManager) {
  PopupWinGame* popup = OpenWin(3);
  ASSERT_NE(popup, nullptr);
  WaitForButtons();
  // The reloaded scene has the same name, so the name can't prove a reload. This reference tests
  // false once the old object is destroyed, which does.
  Ref<SceneObject> levelObject = engine().FindByName("level-object");
  popup->btnRetry->Click();
  EXPECT_FALSE(popup->btnNext->Interactable());
  // Retry stays interactable while the popup shrinks, so the button doesn't block the second tap.
  // The replay count of 1 checks that it has no effect all the same.
  EXPECT_TRUE(popup->btnRetry->Interactable());
  popup->btnRetry->Click();  // a second tap while it shrinks
  WaitForClose();
  StepFrames(2);
  EXPECT_FALSE(popups->CheckPopupShowing<PopupWinGame>());
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(levels->numberPlayAgain, 1);
  EXPECT_FALSE(log().Contains("Show Inter Ads")) << "the second replay's interstitial must not come from one tap";
  EXPECT_FALSE(levelObject) << "the level scene was loaded again";
  EXPECT_EQ(Scene(), "Level");
}

enum class After { Network, Rate, NextLevel };

// One state of the store and the game, with the place Next must lead to from it. An empty optional
// leaves its key unwritten, so those rows test what an absent key means.
struct NextCase {
  const char* name;
  bool online;
  std::optional<int> requireNetwork;  // stored "RequireNetwork", absent when empty
  std::optional<int> range;           // stored "RangeShowRequireNetwork", absent when empty
  int rateUs;
  int level;
  int plays;  // the level manager's play count when Next is tapped
  After after;
};
// gtest finds this by argument-dependent lookup and prints the row's name in its messages instead
// of the raw bytes.
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class PopupWinNextTest : public PopupWinGameTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(PopupWinNextTest, NextOpensTheNetworkPopupTheRatePopupOrTheNextLevel) {
  const NextCase& c = GetParam();
  // The store was emptied of nothing here, so a key is written just for rows that carry a value.
  if (c.requireNetwork) KeyValueStore::SetInt(StoredKeys::requireNetwork, *c.requireNetwork);
  if (c.range) KeyValueStore::SetInt(StoredKeys::rangeShowRequireNetwork, *c.range);
  KeyValueStore::SetInt(StoredKeys::rateUs, c.rateUs);
  KeyValueStore::SetInt(StoredKeys::level, c.level);
  levels->levelMapCurrent = c.level;
  levels->numberPlayGame = c.plays;
  levels->DoneLevel(c.level, 2);  // as the level recorded its win

  PopupWinGame* popup = OpenWin(2);
  ASSERT_NE(popup, nullptr);
  StepFrames(1);
  popup->isNetwork = c.online;  // the probe has answered
  WaitForButtons();
  popup->btnNext->Click();
  WaitForClose();
  StepFrames(1);

  EXPECT_FALSE(popups->CheckPopupShowing<PopupWinGame>());
  EXPECT_EQ(popups->CheckPopupShowing<PopupRequireNetwork>(), c.after == After::Network);
  EXPECT_EQ(log().Contains("Show popup require network"), c.after == After::Network);
  EXPECT_EQ(popups->CheckPopupShowing<PopupRateUs>(), c.after == After::Rate);
  // Level 15 must lead to "Level16". When a popup comes up instead, the scene stays "Level", as
  // the next start waits for that popup to close.
  EXPECT_EQ(Scene(), c.after == After::NextLevel ? "Level" + std::to_string(c.level + 1) : "Level");
}

// The rows fix the order of the decision. The network popup comes first: offline, mode 1 or 2, and
// a play count that the range divides. Range 3 lets plays 3 and 6 through but not 4, range -1 and
// an absent range let play 7 through, and range 0 opens nothing. Next comes the rate popup, for an
// unrated game at level 10 or 100 but not 15. Otherwise the next level starts.
INSTANTIATE_TEST_SUITE_P(
    Decisions, PopupWinNextTest,
    ::testing::Values(
        NextCase{"level 10 online, not rated: rate", true, {}, {}, 0, 10, 1, After::Rate},
        NextCase{"level 100 online, not rated: rate", true, {}, {}, 0, 100, 1, After::Rate},
        NextCase{"level 10 online, rated: next", true, {}, {}, 1, 10, 1, After::NextLevel},
        NextCase{"level 15 online: next", true, {}, {}, 0, 15, 1, After::NextLevel},
        NextCase{"online while the network is required: next", true, 2, 1, 0, 15, 1, After::NextLevel},
        NextCase{"offline, required, every play", false, 2, 1, 0, 15, 1, After::Network},
        NextCase{"offline, reminded, every play", false, 1, 1, 0, 15, 4, After::Network},
        NextCase{"offline, every third play, play 3", false, 2, 3, 0, 15, 3, After::Network},
        NextCase{"offline, every third play, play 4", false, 2, 3, 0, 15, 4, After::NextLevel},
        NextCase{"offline, every third play, play 6", false, 2, 3, 0, 15, 6, After::Network},
        NextCase{"offline, range 0", false, 2, 0, 0, 15, 1, After::NextLevel},
        NextCase{"offline, range -1", false, 2, -1, 0, 15, 7, After::Network},
        NextCase{"offline, no stored range: every play", false, 2, {}, 0, 15, 7, After::Network},
        NextCase{"offline, not required", false, 0, 1, 0, 15, 1, After::NextLevel},
        NextCase{"offline, no stored mode", false, {}, 1, 0, 15, 1, After::NextLevel},
        NextCase{"offline, unknown mode 3", false, 3, 1, 0, 15, 1, After::NextLevel},
        NextCase{"offline at a rate level: network first", false, 1, 1, 0, 10, 1, After::Network},
        NextCase{"offline at a rate level, not required: rate", false, 0, 1, 0, 10, 1, After::Rate}));

TEST_F(PopupWinGameTest, TheRatePopupStartsTheNextLevelWhenItCloses) {
  KeyValueStore::SetInt(StoredKeys::level, 10);
  levels->levelMapCurrent = 10;
  levels->DoneLevel(10, 3);
  PopupWinGame* popup = OpenWin(3);
  ASSERT_NE(popup, nullptr);
  StepFrames(1);
  popup->isNetwork = true;
  WaitForButtons();
  popup->btnNext->Click();
  WaitForClose();
  // The win popup opened this one, so the test has no pointer to it and looks it up below the
  // popups' parent.
  PopupRateUs* rate = popups->transPopup->GetComponentInChildren<PopupRateUs>();
  ASSERT_NE(rate, nullptr);
  // Lets the rate popup open fully with the scene still at "Level": showing it must not start the
  // next level, its close must.
  StepFrames(kOpenFrames);
  EXPECT_EQ(Scene(), "Level");
  rate->ActionLater();
  WaitForClose();
  StepFrames(1);
  EXPECT_EQ(Scene(), "Level11");
  EXPECT_FALSE(popups->CheckPopupShowing<PopupRateUs>());
}

TEST_F(PopupWinGameTest, TheMessageCountsThePupsAndTheLastLevelSaysEveryLevelIsDone) {
  struct Case {
    int level;
    int dogs;
    const char* message;
  };
  for (const Case& c : {Case{7, 1, "The pup is safe!"}, Case{7, 2, "The pups are safe!"},
                        Case{7, 3, "The pups are safe!"}, Case{99, 1, "The pup is safe!"},
                        Case{100, 1, "Every level done!"}, Case{100, 3, "Every level done!"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", dogs " + std::to_string(c.dogs));
    // The dogs of the previous case would otherwise be counted again and turn "pup" into "pups".
    play->dogs.clear();
    for (int i = 0; i < c.dogs; ++i) play->dogs.push_back(Create("Dog")->AddComponent<DogController>());
    levels->levelMapCurrent = c.level;
    PopupWinGame* popup = OpenWin(3);
    ASSERT_NE(popup, nullptr);
    // Read with no frame stepped since ShowPopup, so the text has to be set by then. At level 100
    // the closing message wins over the number of dogs; at 99 the dogs still decide.
    EXPECT_EQ(popup->textMessage->text, c.message);
    popups->ClosePopup();
    engine().Destroy(&popup->Owner());
  }
}

TEST_F(PopupWinGameTest, NextAfterTheLastLevelStartsTheLastLevelAgain) {
  // Level 100 is also a rate level; without this the rate popup would come up before the next
  // start.
  KeyValueStore::SetInt(StoredKeys::rateUs, 1);
  KeyValueStore::SetInt(StoredKeys::level, 100);
  levels->levelMapCurrent = 100;
  levels->DoneLevel(100, 3);
  PopupWinGame* popup = OpenWin(3);
  ASSERT_NE(popup, nullptr);
  StepFrames(1);
  popup->isNetwork = true;
  WaitForButtons();
  popup->btnNext->Click();
  WaitForClose();
  StepFrames(1);
  EXPECT_EQ(Scene(), "Level100");
  // The stored level must stay at 100 and not move on to 101, for which there is no level to play.
  EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 0), 100);
}

// The loss popup over a lost level.
class PopupLossGameTest : public LevelPopupFixture {
 protected:
  // Returns with the opening finished, unlike OpenWin, so callers can act on the popup straight
  // away.
  PopupLossGame* OpenLoss() {
    StepFrames(1);
    PopupLossGame* popup = popups->ShowPopup<PopupLossGame>();
    EXPECT_NE(popup, nullptr);
    StepFrames(kOpenFrames + 1);
    return popup;
  }
};

TEST_F(PopupLossGameTest, SkipClosesOnlyOnlineAndThenLeavesTheRestToTheRewardedAd) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "offline");
    PopupLossGame* popup = OpenLoss();
    ASSERT_NE(popup, nullptr);
    // Set after the opening frames, just before the skip that depends on it.
    popup->isNetwork = online;
    popup->ActionSkipLevel();
    StepFrames(kOpenFrames + 1);
    EXPECT_EQ(popups->CheckPopupShowing<PopupLossGame>(), !online);
    // No rewarded ad is ready: the level manager shows nothing and starts nothing.
    EXPECT_EQ(Scene(), "Level");
    EXPECT_EQ(levels->numberPlayGame, 0);
    // Offline the popup stays open, so it is removed by hand before the online case; online it has
    // closed itself.
    if (!online) engine().DestroyImmediate(&popup->Owner());
  }
}

TEST_F(PopupLossGameTest, RetryReplaysTheLevelOnce) {
  PopupLossGame* popup = OpenLoss();
  ASSERT_NE(popup, nullptr);
  Ref<SceneObject> levelObject = engine().FindByName("level-object");
  popup->ActionRetry();
  popup->ActionRetry();
  // Two frames more than the close needs leave room for the scene to load again, which the dead
  // reference below confirms.
  StepFrames(kOpenFrames + 3);
  EXPECT_FALSE(popups->CheckPopupShowing<PopupLossGame>());
  EXPECT_EQ(levels->numberPlayAgain, 1);
  EXPECT_FALSE(levelObject);
}

}  // namespace
}  // namespace ink::test
