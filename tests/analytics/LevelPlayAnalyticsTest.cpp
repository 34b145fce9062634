/*
 * Plays level 1 from the home screen's entry point to a win and checks which level events reach
 * the log file on disk. The fixture opens the store and the event log in a temporary directory,
 * loads the level library, registers its scenes and creates the managers last, since they are
 * built from the loaded library. The test feeds the level's own hint to the engine frame by frame
 * until the controller reports the play over, then reads the file back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameServices.h"
#include "app/PersistentManagers.h"
#include "app/StrokePlayback.h"
#include "gameplay/GameDrawController.h"
#include "levels/LevelLibrary.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppPlatform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PushMessageService.h"
#include "platform/store/KeyValueStore.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelManager.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

namespace fs = std::filesystem;

// The game's managers and level scenes over a real store and a real event log in a fresh data directory, as the
// program runs them with --data-dir.
class LevelPlayAnalytics : public EngineHarness {
 protected:
  // The process id keeps test processes that run side by side out of each other's files; the
  // removal below clears what an earlier process with the same id left behind.
  LevelPlayAnalytics() : dir_(fs::temp_directory_path() / ("inkshield-play-analytics-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    AppPlatform::Set("Android");
    PlatformServices::Reset();
    PushMessageService::Reset();
    KeyValueStore::Open(dir_);
    AnalyticsService::Start(dir_, "");
    services_ = std::make_unique<GameServices>(engine());
    EXPECT_EQ(library_.Load(fs::path(INK_DATA_DIR) / "levels"), "");
    library_.RegisterScenes(engine().Scenes());
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
    EXPECT_EQ(PersistentManagers::Create(library_), "");
  }
  ~LevelPlayAnalytics() override {
    AnalyticsService::Stop();
    KeyValueStore::Close();
    PlatformServices::Reset();
    PushMessageService::Reset();
    fs::remove_all(dir_);
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }

  // The log as jq would read it: one JSON object a line.
  std::vector<nlohmann::json> LogLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "analytics.jsonl");
    // With exceptions off, a broken line becomes a discarded value, which the is_object() check in
    // the test reports.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
  }

  fs::path dir_;
  LevelLibrary library_;
  std::unique_ptr<GameServices> services_;
};

TEST_F(LevelPlayAnalytics, StartingAndWinningLevelOneThroughTheLevelFlowLeavesBothEventsInTheLog) {
  StepSeconds(2.0);  // the analytics set-up; the level flow's login event falls before it and is dropped
  LevelManager::GetInstance()->ActionStartGame(false);  // the home screen's play button
  StepFrames(1);
  ASSERT_EQ(engine().Scenes().ActiveSceneName(), "Level1");

  StrokePlayback playback(library_.Find(1)->hint);
  GameDrawController* controller = nullptr;
  // The limit of 3600 frames makes a play that never ends fail at the assertion below instead of
  // hanging.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    playback.BeforeFrame(engine());
    StepFrames(1);
    controller = GameDrawController::GetInstance();
    if (controller && controller->IsPlayOver()) break;
  }
  ASSERT_TRUE(controller && controller->IsPlayOver());
  ASSERT_TRUE(controller->isWin);

  std::vector<std::string> levelEvents;
  for (const nlohmann::json& line : LogLines()) {
    ASSERT_TRUE(line.is_object());
    const std::string name = line.value("name", "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line["type"] == "event" && name.rfind("level_", 0) == 0)
      levelEvents.push_back(name + " " + line["params"].dump());
  }
  EXPECT_EQ(levelEvents, (std::vector<std::string>{R"(level_start {"level":"1"})", R"(level_complete {"level":"1"})"}));
}

}  // namespace
}  // namespace ink::test
