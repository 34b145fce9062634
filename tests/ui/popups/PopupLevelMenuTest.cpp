/*
 * Drives the level menu through its buttons over a level scene: paging, the look of each cell,
 * starting a level and closing. Tests edit the rows of the level manager's list or the settings
 * first and open the menu afterwards, because it reads the list on its first frame. A click on an
 * unlocked level passes to the level manager, which loads the scene while the menu shrinks and
 * destroys itself. References, not raw pointers, are used to see that the menu is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AdsFixture.h"
#include "ads/AdsSettings.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiText.h"
#include "settings/StoredKeys.h"
#include "ui/popups/LevelPopupFixture.h"
#include "ui/popups/LevelUI.h"
#include "ui/popups/PopupLevelMenu.h"

namespace ink::test {
namespace {

// The level menu over a level scene, with the game's level list.
class PopupLevelMenuTest : public LevelPopupFixture {
 protected:
  // Opened, past its first frame (where it reads the list) and its opening.
  PopupLevelMenu* OpenMenu() {
    PopupLevelMenu* menu = popups->ShowPopup<PopupLevelMenu>();
    EXPECT_NE(menu, nullptr);
    StepFrames(kOpenFrames + 2);
    return menu;
  }
  // The levels shown, in order; 0 for a hidden button.
  static std::vector<int> Shown(const PopupLevelMenu& menu) {
    std::vector<int> shown;
    // The list of buttons has a fixed length, so hidden ones are kept as 0 to show their position
    // on a short last page.
    for (const Ref<LevelUI>& button : menu.levels)
      shown.push_back(button->Owner().ActiveSelf() ? button->level : 0);
    return shown;
  }
  // Builds the expected page in the form Shown returns: Run(97, 4) gives 97, 98, 99, 100 and four
  // zeros.
  static std::vector<int> Run(int first, int count) {
    std::vector<int> levels(8, 0);
    for (int i = 0; i < count; ++i) levels[static_cast<size_t>(i)] = first + i;
    return levels;
  }
  // Returns the row itself, so a change made here is seen by a menu opened later. The level must
  // exist in the list, as the result is dereferenced unchecked.
  LevelData& Row(int level) { return *levels->levelAssetData.GetLevelDataFromModel(level); }
};

TEST_F(PopupLevelMenuTest, PagesOfEightWithArrowsUpToTheLastLevel) {
  struct Case {
    int rows;
    int lastStart;
    int lastCount;
  };
  // With 100 levels, twelve full pages cover 96 and the last starts at 97 with 4 buttons. With 96
  // the last page is exactly full and starts at 89, and no empty page may follow it.
  for (const Case& c : {Case{100, 97, 4}, Case{96, 89, 8}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " levels");
    levels->levelAssetData.levelDataModel.levelDatas.resize(static_cast<size_t>(c.rows));
    PopupLevelMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->countMaxLevel, c.rows);
    EXPECT_EQ(Shown(*menu), Run(1, 8));
    EXPECT_FALSE(menu->btnNextLeft->Interactable());
    EXPECT_TRUE(menu->btnNextRight->Interactable());

    // Each click moves on by 8, so 100 levels take 12 clicks to get from 1 to 97. The assertion
    // stops at the first wrong page.
    for (int start = 9; start <= c.lastStart; start += 8) {
      menu->btnNextRight->Click();
      ASSERT_EQ(menu->startLevel, start);
    }
    EXPECT_EQ(Shown(*menu), Run(c.lastStart, c.lastCount));
    EXPECT_FALSE(menu->btnNextRight->Interactable());
    EXPECT_TRUE(menu->btnNextLeft->Interactable());
    // Called directly, past the disabled button, to show that the action checks the end of the
    // list itself.
    menu->ActionNextRight();  // past the last page: nothing
    EXPECT_EQ(menu->startLevel, c.lastStart);

    menu->btnNextLeft->Click();
    EXPECT_EQ(Shown(*menu), Run(c.lastStart - 8, 8));
    EXPECT_TRUE(menu->btnNextRight->Interactable());
    // Removes the menu at once, without its closing tween, so the next pass opens a fresh one.
    engine().DestroyImmediate(&menu->Owner());
  }
}

TEST_F(PopupLevelMenuTest, EachButtonShowsItsLockThumbnailStarsAndNotice) {
  struct Case {
    int level;
    bool unlocked;
    int stars;
    std::string sprite;
    bool cover, thumbnail, notice;
  };
  // The notice marks an unlocked level with 1 or 2 stars: it is absent at 0, at 3 and on a locked
  // level that has stars. Level 7 is unlocked without a picture, so it has neither cover nor
  // thumbnail.
  const std::vector<Case> cases = {
      {1, true, 3, "thumbs/level_1.png", false, true, false},
      {2, true, 2, "thumbs/level_2.png", false, true, true},
      {3, true, 1, "thumbs/level_3.png", false, true, true},
      {4, true, 0, "thumbs/level_4.png", false, true, false},
      {5, false, 0, "thumbs/level_5.png", true, false, false},
      {6, false, 2, "thumbs/level_6.png", true, false, false},
      {7, true, 2, "", false, false, true},
  };
  for (const Case& c : cases) {
    Row(c.level).isUnlock = c.unlocked;
    Row(c.level).starCollect = c.stars;
    Row(c.level).spriteLevel = c.sprite;
  }
  PopupLevelMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // On the first page level n sits at index n - 1.
    const LevelUI& button = *menu->levels[static_cast<size_t>(c.level - 1)];
    EXPECT_EQ(button.texLevel->text, "Lv" + std::to_string(c.level));
    EXPECT_EQ(button.bgLockLevel->ActiveSelf(), c.cover);
    EXPECT_EQ(button.mapImg->Enabled(), c.thumbnail);
    if (c.thumbnail) {
      EXPECT_EQ(button.mapImg->texturePath, std::string(INK_DATA_DIR) + "/" + c.sprite);
    }
    EXPECT_EQ(button.iconNoti->ActiveSelf(), c.notice);
    ASSERT_EQ(button.stars.size(), 3u);
    for (int s = 0; s < 3; ++s) {
      // Stars fill from the left: with 2 collected, indices 0 and 1 are white and index 2 is
      // black.
      const Color expected = s < c.stars ? Color::White() : Color{0, 0, 0, 1};
      EXPECT_EQ(button.stars[static_cast<size_t>(s)]->GetComponent<UiImage>()->color, expected) << "star " << s + 1;
    }
  }
  // A page away and back, the same buttons show other levels and then these again, nothing left over.
  menu->ActionNextRight();
  // Index 1 is level 2 on the first page and level 10 on the second, so a notice kept from level 2
  // would show here.
  EXPECT_FALSE(menu->levels[1]->iconNoti->ActiveSelf()) << "level 10 has no stars";
  menu->ActionNextLeft();
  EXPECT_TRUE(menu->levels[1]->iconNoti->ActiveSelf());
}

TEST_F(PopupLevelMenuTest, TheAdNoticeShowsOnlyWhenLevelsStartBehindARewardedAd) {
  for (int mode : {0, 1, 2}) {
    // Set before the menu opens, so each pass tests the mode a fresh menu finds.
    settings->typeShowAdsWhenPlayInPopupLevelMenu = mode;
    PopupLevelMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objTextContainAds->ActiveSelf(), mode == 1) << "mode " << mode;
    engine().DestroyImmediate(&menu->Owner());
  }
}

TEST_F(PopupLevelMenuTest, AnUnlockedLevelStartsOnceAndTheMenuClosesOverItsScene) {
  Row(3).isUnlock = true;
  PopupLevelMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Ref<PopupLevelMenu> open = menu;
  // Index 3 is level 4, which this test leaves as the list has it, and index 2 is level 3,
  // unlocked above.
  UiButton* locked = menu->levels[3]->Owner().GetComponent<UiButton>();
  UiButton* level3 = menu->levels[2]->Owner().GetComponent<UiButton>();
  locked->Click();
  StepFrames(2);
  EXPECT_EQ(levels->numberPlayGame, 0) << "level 4 is locked";
  EXPECT_EQ(Scene(), "Level");

  level3->Click();
  // No frame passes between the two clicks, so both arrive before the scene changes; the count of
  // 1 at the end shows that the second did nothing.
  level3->Click();  // a second tap while the level loads
  StepFrames(1);
  EXPECT_EQ(Scene(), "Level3");
  EXPECT_TRUE(popups->CheckPopupShowing<PopupLevelMenu>()) << "the menu stays over the new scene while it shrinks";
  StepFrames(kOpenFrames + 2);
  EXPECT_FALSE(open);
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(levels->levelMapCurrent, 3);
  EXPECT_EQ(levels->numberPlayGame, 1);
}

// An operator's remote value other than 0 or 1 must not leave every level button dead: it starts the level the
// default way.
TEST_F(PopupLevelMenuTest, AnUnknownAdModeFromTheOperatorStillStartsTheLevel) {
  for (int mode : {-1, 2, 7}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    settings->typeShowAdsWhenPlayInPopupLevelMenu = mode;
    // From the second pass on, Level1 is already the active scene, so the growth of this counter
    // is what proves a new start.
    const int started = levels->numberPlayGame;
    levels->ActionStartGameInPopupLevel(1);
    StepFrames(2);
    EXPECT_EQ(Scene(), "Level1");
    EXPECT_EQ(levels->numberPlayGame, started + 1);
  }
}

// The level chosen waits behind an "Applovin" interstitial (no "Admob" one ready); one that cannot be displayed
// must not leave the menu open with every level button waiting for a start that never comes.
TEST_F(PopupLevelMenuTest, ALevelBehindAnInterstitialThatCannotBeDisplayedStillStarts) {
  AdsSettings::Set(AdsFixture::Config());
  AdsController::ResetForTests();
  AdProfile profile = *AdProfile::Named("fill");
  // Every attempt to display an ad fails, although ads still load and report ready.
  profile.failToOpenRate = 1.0f;
  ASSERT_TRUE(AdSdk::Init(profile, {}, 7));
  AdsController* ads = settings->adsController.Get();
  ads->ApplySettings(AdsFixture::Config());
  ads->InitMobileAds();
  // Stepped time for the ads to load; the assertion below makes sure that one is really waiting,
  // or the test would prove nothing about a failed display.
  StepSeconds(4.0);
  ASSERT_TRUE(ApplovinSdk::IsInterstitialReady(AdsFixture::kApplovinUnit));
  if (ads->interstitialAd) ads->interstitialAd->Destroy();
  ads->interstitialAd = nullptr;

  Row(3).isUnlock = true;
  PopupLevelMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Ref<PopupLevelMenu> open = menu;
  menu->levels[2]->Owner().GetComponent<UiButton>()->Click();
  // Some frames for the failed display and the level's start, then the whole closing tween with 2
  // to spare.
  StepFrames(3 + kOpenFrames + 2);
  EXPECT_EQ(Scene(), "Level3");
  EXPECT_FALSE(open) << "the menu closed over the level";

  // The ad SDK, the controller's static state and the settings outlast the fixture, so they are
  // put back for the tests that follow.
  AdSdk::Shutdown();
  AdsController::ResetForTests();
  AdsSettings::Set({});
}

TEST_F(PopupLevelMenuTest, TwoQuickTapsOnBackCloseTheMenuOnce) {
  PopupLevelMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Ref<PopupLevelMenu> open = menu;
  menu->btnBack->Click();
  EXPECT_FALSE(menu->btnBack->Interactable()) << "the first tap locks it";
  // Half way through the shrinking, when the menu still exists and a second close could restart
  // the tween.
  StepFrames(kOpenFrames / 2);
  menu->btnBack->Click();
  popups->ClosePopupLevel();  // a level loading meanwhile changes nothing either
  // The two halves and the extra frame cover one closing tween counted from the first tap, even if
  // kOpenFrames is odd: 17 gives 8 + 8 + 1. A tween restarted half way would need longer.
  StepFrames(kOpenFrames / 2 + 1);
  EXPECT_FALSE(open);
  EXPECT_FALSE(BackgroundShown());
  EXPECT_FALSE(popups->CheckPopupShowing<PopupLevelMenu>());
}

// The screen is the letterboxed 540 x 960 play area at every window shape.
TEST_F(PopupLevelMenuTest, TheCloseButtonIsWhollyOnTheScreenAndClearOfTheCells) {
  PopupLevelMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  StepSeconds(0.5);  // past any overshoot of the opening
  const UiRect close = menu->btnBack->Owner().GetComponent<RectLayout>()->CanvasBounds();
  EXPECT_GE(close.x, 0.0f);
  EXPECT_GE(close.y, 0.0f);
  EXPECT_LE(close.Right(), 540.0f);
  EXPECT_LE(close.Bottom(), 960.0f);
  for (const Ref<LevelUI>& cell : menu->levels) {
    const UiRect r = cell->Owner().GetComponent<RectLayout>()->CanvasBounds();
    // Two rectangles are clear of each other when one lies wholly to the left, right, above or
    // below the other. Touching edges count as clear.
    const bool apart = r.x >= close.Right() || r.Right() <= close.x || r.y >= close.Bottom() || r.Bottom() <= close.y;
    EXPECT_TRUE(apart) << cell->Owner().Name();
  }
}

}  // namespace
}  // namespace ink::test
