/*
 * Clicks the two buttons of the update popup in turn and checks the analytics event, the store
 * page and the close. The player has to stay in the same level: the play count remains 0 and the
 * scene remains "Level" after the popup has gone.
 */
#include "ui/popups/PopupUpdateNewVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/popups/BetweenLevelsPopupFixture.h"

namespace ink::test {
namespace {

class PopupUpdateNewVersionTest : public BetweenLevelsPopupFixture {
 protected:
  PopupUpdateNewVersionTest() { StepFrames(1); }  // the managers' first frame
};

TEST_F(PopupUpdateNewVersionTest, UpdateSendsTheVersionAndOpensTheStoreEitherButtonClosesAndThePlayerStays) {
  struct Case {
    const char* button;
    std::vector<std::vector<AnalyticsParameter>> events;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases{
      {"BtnClose", {}, {}},
      {"BtnUpdate", {{Text("version", "1.4.0")}}, {kStorePage}},
  };
  // Set before either popup is shown; the "BtnUpdate" case expects this same text as the event's
  // "version" parameter.
  settings->newVersionApp = "1.4.0";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    AnalyticsService::Stop();
    // The list is compared whole, so a page opened in an earlier case would fail this one.
    opened.clear();
    PopupUpdateNewVersion* popup = popups->ShowPopup<PopupUpdateNewVersion>();
    ASSERT_NE(popup, nullptr);
    StepFrames(kOpenFrames);
    EXPECT_TRUE(popup->btnUpdate->Interactable());
    UiButton* button = Button(*popup, {"Panel", c.button});
    ASSERT_NE(button, nullptr);
    button->Click();

    EXPECT_EQ(Events("action_update_new_version"), c.events);
    EXPECT_EQ(opened, c.opened);
    StepFrames(kOpenFrames);
    EXPECT_FALSE(popups->CheckPopupShowing<PopupUpdateNewVersion>());
    EXPECT_FALSE(BackgroundShown());
    // One frame beyond the close gives a level start that came with it time to show.
    StepFrames(1);
    EXPECT_EQ(levels->numberPlayGame, 0) << "nothing follows the close";
    EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level");
  }
}

}  // namespace
}  // namespace ink::test
