/*
 * Checks two things on the home screen: when its notice marker shows, and how many taps open the
 * debug console. The fixture sets up the settings and level managers with five levels, and each
 * test changes their public fields directly. OpenHome then builds a fresh screen and runs one
 * frame, so whatever the screen should read must be set before that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "progress/LevelManager.h"
#include "settings/GameManager.h"
#include "support/EngineHarness.h"
#include "ui/home/HomeUI.h"

namespace ink::test {
namespace {

// The managers the home screen reads, and a home screen with its notice marker.
class HomeUITest : public EngineHarness {
 protected:
  HomeUITest() {
    // Cleared before the managers exist, so progress stored by an earlier test cannot reach the
    // five rows.
    KeyValueStore::DeleteAll();
    settings = Create("GameManager")->AddComponent<GameManager>();
    levels = Create("LevelManager")->AddComponent<LevelManager>();
    levels->levelAssetData.levelDataModel.levelDatas.resize(5);
    for (int i = 0; i < 5; ++i) levels->levelAssetData.levelDataModel.levelDatas[i].level = i + 1;
    StepFrames(1);  // the level manager's own first frame lays the stored progress over its rows
  }
  ~HomeUITest() override { KeyValueStore::DeleteAll(); }

  // A new home screen whose first frame has run.
  HomeUI* OpenHome() {
    SceneObject* notice = Create("Notice");
    HomeUI* home = Create("HomeUI")->AddComponent<HomeUI>();
    // Assigned before the frame runs, because that first frame decides whether the marker shows.
    home->noticObj = notice;
    StepFrames(1);
    return home;
  }

  GameManager* settings = nullptr;
  LevelManager* levels = nullptr;
};

// The marker stands for an unlocked level with 1 or 2 stars. An unlocked level with 0 stars does
// not raise it, nor do stars on a locked one.
TEST_F(HomeUITest, TheNoticeShowsWhileAnUnlockedLevelCanEarnMoreStars) {
  struct Row {
    bool unlocked;
    int stars;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;  // levels 1 to 5
    bool shown;
  };
  const Case cases[] = {
      {"level 3 with 2 stars among 3-star levels", {{true, 3}, {true, 3}, {true, 2}, {true, 3}, {true, 3}}, true},
      {"one star on the last unlocked level", {{true, 3}, {true, 1}, {false, 0}, {false, 0}, {false, 0}}, true},
      {"unlocked levels with 0 or 3 stars", {{true, 3}, {true, 3}, {true, 0}, {false, 0}, {false, 0}}, false},
      {"stars on a locked level only", {{true, 3}, {false, 2}, {false, 1}, {false, 0}, {false, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All five rows are rewritten for each case, so nothing carries over from the one before.
    for (size_t i = 0; i < c.rows.size(); ++i) {
      LevelData& row = levels->levelAssetData.levelDataModel.levelDatas[i];
      row.isUnlock = c.rows[i].unlocked;
      row.starCollect = c.rows[i].stars;
    }
    HomeUI* home = OpenHome();
    EXPECT_EQ(home->noticObj->ActiveSelf(), c.shown);
  }
}

// The tap count must reach exactly ten: nine taps leave both objects inactive, the tenth activates
// both, and an eleventh does nothing.
TEST_F(HomeUITest, OnlyTheTenthTapOnTheDebugOpenerOpensTheConsole) {
  SceneObject* window = Create("DebugWindow");
  SceneObject* popup = Create("DebugPopup");
  window->SetActive(false);
  popup->SetActive(false);
  settings->inGameDebugWindow = window;
  settings->inGameDebugPopup = popup;
  HomeUI* home = OpenHome();

  for (int tap = 1; tap <= 9; ++tap) home->ActionOpenDebug();
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_FALSE(popup->ActiveSelf());

  home->ActionOpenDebug();
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_TRUE(popup->ActiveSelf());

  // Closed again, the eleventh tap does not bring it back.
  window->SetActive(false);
  popup->SetActive(false);
  home->ActionOpenDebug();
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_FALSE(popup->ActiveSelf());

  // A new home screen counts from 0 again.
  HomeUI* again = OpenHome();
  // Ten taps on the new screen open the window again, which shows that the count belongs to the
  // screen and not to the shared managers.
  for (int tap = 1; tap <= 10; ++tap) again->ActionOpenDebug();
  EXPECT_TRUE(window->ActiveSelf());
}

}  // namespace
}  // namespace ink::test
