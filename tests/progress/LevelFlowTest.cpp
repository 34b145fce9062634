/*
 * Drives the level managers over a real store in a directory of its own: starts, replays, wins and
 * out-of-range stored values. ActionStartGame reads the stored "Level", moves past finished levels
 * and loads a scene, so a test steps frames before it looks at the active scene; DoneLevel records
 * a win without playing. What was stored is checked both through KeyValueStore and through a
 * second SQLite connection. The last test needs no engine and checks only IsMultiple.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "app/LevelSimulation.h"
#include "app/GameServices.h"
#include "app/PersistentManagers.h"
#include "gameplay/GameDrawController.h"
#include "gameplay/LevelTeaching.h"
#include "levels/LevelLibrary.h"
#include "platform/store/KeyValueStore.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelManager.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

// The game's own managers and level scenes over a real store in a fresh data directory.
class LevelFlow : public EngineHarness {
 protected:
  LevelFlow() : dir_(std::filesystem::temp_directory_path() / ("inkshield-flow-" + std::to_string(::getpid()))) {
    // The directory is emptied before the store opens, because an earlier process may have had the
    // same id and left its save there. The managers are created last, over an open store and
    // registered scenes.
    std::filesystem::remove_all(dir_);
    KeyValueStore::Open(dir_);
    services_ = std::make_unique<GameServices>(engine());
    EXPECT_EQ(library_.Load(std::filesystem::path(INK_DATA_DIR) / "levels"), "");
    library_.RegisterScenes(engine().Scenes());
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
    EXPECT_EQ(PersistentManagers::Create(library_), "");
  }
  ~LevelFlow() override {
    // The store lets go of its file before the directory is removed. The pools are static, so they
    // are emptied here as well as at the start.
    KeyValueStore::Close();
    std::filesystem::remove_all(dir_);
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }

  // What a player's sqlite3 tool would read from the save file.
  std::string StoredText(const std::string& key) {
    // Saves first, so that the separate connection below sees the current value; a key without a
    // row gives an empty string.
    KeyValueStore::Save();
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((dir_ / "inkshield.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "select value from kv where key = ?", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
  }

  LevelLibrary library_;
  std::filesystem::path dir_;
  std::unique_ptr<GameServices> services_;
};

TEST_F(LevelFlow, WinningLevelOneStoresItsStarsAndTheNextStartPlaysLevelTwo) {
  LevelSimulation::Outcome outcome = LevelSimulation::Run(engine(), 1, library_.Find(1)->hint);
  ASSERT_TRUE(outcome.win);
  ASSERT_EQ(outcome.stars, 3);
  const std::string record = StoredText("level_isDoneGame_starCollect_isUnlock");
  // An entry reads level, done, stars, unlocked: the win gives level 1 its three stars and unlocks
  // level 2, while level 3 stays locked.
  EXPECT_EQ(record.rfind("1_True_3_True/2_False_0_True/3_False_0_False", 0), 0u) << record;
  EXPECT_EQ(std::count(record.begin(), record.end(), '/'), 99) << "100 entries";
  EXPECT_EQ(KeyValueStore::GetInt("Level", 0), 1);

  LevelManager::GetInstance()->ActionStartGame(false);
  StepFrames(1);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level2");
  EXPECT_EQ(KeyValueStore::GetInt("Level", 0), 2);
  EXPECT_EQ(StoredText("Level"), "2");
  EXPECT_EQ(LevelManager::GetInstance()->levelMapCurrent, 2);
}

TEST_F(LevelFlow, EveryOtherReplayIsPrecededByTheInterstitialLine) {
  LevelManager* m = LevelManager::GetInstance();
  m->ActionStartGame(false);
  StepFrames(2);
  m->ActionPlayAgain();
  EXPECT_FALSE(log().Contains("Show Inter Ads"));
  StepFrames(3);
  m->ActionPlayAgain();
  EXPECT_TRUE(log().Contains("Show Inter Ads"));
  StepFrames(3);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level1") << "a replay reloads the level being played";
  m->ActionStartGame(false);
  EXPECT_EQ(m->numberPlayAgain, 0);
}

// Level 1's tracing hand, through the flow's own starts and replays.
TEST_F(LevelFlow, TheFirstLevelsHandShowsOnAStartOfPlayAndNotOnItsReplays) {
  LevelManager* m = LevelManager::GetInstance();
  // Fetches the controller on each call instead of keeping a pointer across scene loads. No
  // controller or no teaching part also reads as not shown.
  auto handShown = [] {
    GameDrawController* c = GameDrawController::GetInstance();
    return c && c->teaching && c->teaching->HandShown();
  };
  m->ActionStartGame(false);
  StepFrames(2);
  ASSERT_EQ(engine().Scenes().ActiveSceneName(), "Level1");
  EXPECT_FALSE(m->IsReplaying());
  EXPECT_TRUE(handShown());
  m->ActionPlayAgain();  // the first replay loads at once
  StepFrames(3);
  EXPECT_TRUE(m->IsReplaying());
  EXPECT_FALSE(handShown());
  m->ActionStartGameInPopupLevel(1);  // no ad controller here: it loads at once
  StepFrames(3);
  EXPECT_FALSE(m->IsReplaying());
  EXPECT_TRUE(handShown());
  m->DoneLevel(1, 3);
  m->ActionStartGameInPopupLevel(1);
  StepFrames(3);
  EXPECT_FALSE(handShown()) << "a level already won";
}

TEST_F(LevelFlow, StartMovesOverFinishedLevelsAndStopsAtTheLast) {
  LevelManager* m = LevelManager::GetInstance();
  StepFrames(1);  // first start of the store
  m->DoneLevel(1, 3);
  m->DoneLevel(2, 2);
  m->DoneLevel(3, 1);
  m->ActionStartGame(false);
  EXPECT_EQ(m->levelMapCurrent, 4);
  m->DoneLevel(3, 1);
  EXPECT_EQ(m->levelAssetData.GetLevelDataFromModel(3)->starCollect, 1) << "a lower count replaces a higher one";

  // Everything finished from "Level" to the end: the last level is played again and "Level" stays in the list.
  const int last = static_cast<int>(m->levelAssetData.levelDataModel.levelDatas.size());
  for (int n = 1; n <= last; ++n) m->DoneLevel(n, 3);
  // With the shipped hundred rows the search starts at 97, finds 97 to 100 all done and stops at
  // 100 instead of running past the list.
  KeyValueStore::SetInt("Level", last - 3);
  m->ActionStartGame(false);
  EXPECT_EQ(m->levelMapCurrent, last);
  EXPECT_EQ(KeyValueStore::GetInt("Level", 0), last);
  m->ActionStartGame(false);
  EXPECT_EQ(m->levelMapCurrent, last);
}

TEST_F(LevelFlow, AStoredLevelOutsideTheListIsBroughtIntoItAndStored) {
  LevelManager* m = LevelManager::GetInstance();
  // The first start writes its defaults, "Level" among them, during a frame; stepping one now
  // keeps that from falling into the first case.
  StepFrames(1);  // first start of the store
  const int last = static_cast<int>(m->levelAssetData.levelDataModel.levelDatas.size());
  struct Case {
    int stored, played;
  };
  // Values below the list become level 1 and values above it the last level: -5 gives 1, and 101
  // gives 100 with a hundred rows. No level is won here, so the start moves no further.
  for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{100000, last}, Case{last + 1, last}}) {
    SCOPED_TRACE(c.stored);
    KeyValueStore::SetInt("Level", c.stored);
    log().Clear();
    m->ActionStartGame(true);  // a skip's start: no interstitial in the way
    StepFrames(1);
    EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level" + std::to_string(c.played)) << "Play starts a level";
    EXPECT_EQ(m->levelMapCurrent, c.played);
    EXPECT_EQ(StoredText("Level"), std::to_string(c.played)) << "the repaired value is stored";
    EXPECT_TRUE(log().ContainsSubstring("stored \"Level\" " + std::to_string(c.stored) + " is outside levels"));
  }
}

// For period 0, where C++ defines no remainder, a count of 0 is a multiple and 3 is not. The sign
// of the period does not matter: 8 is a multiple of -4 and 6 is not.
TEST(LevelManagerPeriods, MultipleRuleForZeroAndNegativePeriods) {
  struct Case {
    int count, period;
    bool multiple;
  };
  for (const Case& c : {Case{0, 0, true}, Case{3, 0, false}, Case{4, 2, true}, Case{3, 2, false}, Case{5, -1, true},
                        Case{6, -4, false}, Case{8, -4, true}})
    EXPECT_EQ(LevelManager::IsMultiple(c.count, c.period), c.multiple) << c.count << " % " << c.period;
}

}  // namespace
}  // namespace ink::test
