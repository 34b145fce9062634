/*
 * Presses the two buttons of the rate popup over a level scene and checks what follows: the stored
 * "RateUs" value, the analytics event, the store page and the start of the next level.
 * SetActionClose makes the difference between the tests: with it, the close leads on to the next
 * level; without it, the popup goes away and the scene stays.
 */
#include "ui/popups/PopupRateUs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/popups/BetweenLevelsPopupFixture.h"

namespace ink::test {
namespace {

class PopupRateUsTest : public BetweenLevelsPopupFixture {
 protected:
  PopupRateUsTest() { StepFrames(1); }  // the managers' first frame
};

TEST_F(PopupRateUsTest, EitherButtonClosesItAndStartsTheNextLevelOnlyRateNowRemembersAndOpensTheStore) {
  struct Case {
    const char* button;
    int storedRateUs;
    std::vector<std::vector<AnalyticsParameter>> events;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases{
      {"BtnLater", 0, {}, {}},
      {"BtnRateNow", 1, {{Text("level", "10")}}, {kStorePage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    KeyValueStore::SetInt("RateUs", 0);
    AnalyticsService::Stop();
    opened.clear();
    levels->levelMapCurrent = 10;  // the level just won
    const int startsBefore = levels->numberPlayGame;

    PopupRateUs* popup = popups->ShowPopup<PopupRateUs>();
    ASSERT_NE(popup, nullptr);
    popup->SetActionClose();
    StepFrames(kOpenFrames);
    EXPECT_TRUE(popup->btnLater->Interactable());
    EXPECT_TRUE(popup->btnRateNow->Interactable());
    UiButton* button = Button(*popup, {"Panel", c.button});
    ASSERT_NE(button, nullptr);
    button->Click();

    // The default of -1 tells a missing key from a stored 0, so the "BtnLater" case needs the key
    // to be there.
    EXPECT_EQ(KeyValueStore::GetInt("RateUs", -1), c.storedRateUs);
    EXPECT_EQ(Events("action_rate_us"), c.events);
    EXPECT_EQ(opened, c.opened);
    EXPECT_FALSE(popup->btnLater->Interactable()) << "no second close";
    // The two steps pin the close to one frame: after kOpenFrames - 1 frames the play count is
    // unchanged, and one frame later the popup is gone and the count is up by one.
    StepFrames(kOpenFrames - 1);
    EXPECT_EQ(levels->numberPlayGame, startsBefore) << "the next level waits for the closing animation";
    StepFrames(1);
    EXPECT_FALSE(popups->CheckPopupShowing<PopupRateUs>());
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(levels->numberPlayGame, startsBefore + 1);
    EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level2");
    // Without the return to "Level", the second case would begin in "Level2" and its scene check
    // would pass with no load at all.
    engine().Scenes().LoadImmediately("Level");
  }
}

TEST_F(PopupRateUsTest, OpenedOutsideTheWinPopupItOnlyCloses) {
  PopupRateUs* popup = popups->ShowPopup<PopupRateUs>();
  ASSERT_NE(popup, nullptr);
  StepFrames(kOpenFrames);
  popup->ActionLater();
  StepFrames(kOpenFrames + 1);
  EXPECT_FALSE(popups->CheckPopupShowing<PopupRateUs>());
  EXPECT_EQ(levels->numberPlayGame, 0);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level");
}

}  // namespace
}  // namespace ink::test
