#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "app/GameServices.h"
#include "app/LevelSimulation.h"
#include "app/PersistentManagers.h"
#include "levels/LevelLibrary.h"
#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/KeyValueStore.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "settings/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupWinGame.h"

namespace ink::test {
namespace {

// The game's managers and level scenes over a network that takes every request and answers none: the
// connectivity probe and the remote configuration both wait on a server that holds their connections.
class NetworkFaultPlay : public EngineHarness {
 protected:
  NetworkFaultPlay() {
    server_.Route("/probe", {.hang = true});
    server_.Route("/config", {.hang = true});
    Settings::Network network;
    network.probeUrl = server_.Url("/probe");
    network.timeoutSeconds = 600.0;  // only the server's release ends a request here
    NetworkSettings::Set(network);
    RemoteConfigService::Reset();
    RemoteConfigService::Configure({server_.Url("/config"), 0});
    KeyValueStore::DeleteAll();
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
    services_ = std::make_unique<GameServices>(engine());
    EXPECT_EQ(library_.Load(std::filesystem::path(INK_DATA_DIR) / "levels"), "");
    library_.RegisterScenes(engine().Scenes());
    EXPECT_EQ(PersistentManagers::Create(library_), "");
  }
  ~NetworkFaultPlay() override {
    http_.reset();  // before the engine, as the app does
    services_.reset();
    RemoteConfigService::Reset();
    NetworkSettings::Set(savedNetwork_);
    KeyValueStore::DeleteAll();
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }

  // The worker is real, so frames run until the condition holds; bounded in wall time, never a sleep.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      engine().Frame();
    }
    return done();
  }

  Settings::Network savedNetwork_ = NetworkSettings::Get();
  LoopbackHttpServer server_;
  std::unique_ptr<HttpService> http_ = std::make_unique<HttpService>();
  std::unique_ptr<GameServices> services_;
  LevelLibrary library_;
};

TEST_F(NetworkFaultPlay, ALevelPlaysToItsWinWhileEveryRequestIsHeldAndTheFailuresLaterChangeNothing) {
  ASSERT_TRUE(server_.IsRunning());
  ASSERT_TRUE(FramesUntil([this] { return server_.Holding() >= 1; })) << "the configuration fetch is out";

  const LevelSimulation::Outcome outcome = LevelSimulation::Run(engine(), 1, library_.Find(1)->hint);
  EXPECT_TRUE(outcome.decided);
  EXPECT_TRUE(outcome.win);
  EXPECT_GE(server_.Holding(), 2) << "the fetch and the level's probes were still unanswered when it ended";
  GameManager* gm = GameManager::GetInstance();
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(log().ContainsSubstring("FetchComplete")) << "no answer has reached the game yet";

  // The connections drop without an answer, and the server goes on failing.
  server_.Route("/probe", {503, "", false, ""});
  server_.Route("/config", {503, "", false, ""});
  server_.ReleaseHeld();
  ASSERT_TRUE(FramesUntil([this] {
    return log().Contains(LogLevel::Error, "FetchComplete was unsuccessful\nLastFetchStatus: Failure");
  }));
  EXPECT_FALSE(gm->isGetDataConfigFromRemote);
  EXPECT_EQ(gm->_numberShowInterAds, GameManager::DefaultInterSchedule());
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 2);

  // The win flow goes on as it would online: its popup opens on time.
  StepSeconds(1.6);
  PopupController* popups = PopupController::GetInstance();
  ASSERT_NE(popups, nullptr);
  EXPECT_NE(popups->transPopup->GetComponentInChildren<PopupWinGame>(), nullptr);
}

}  // namespace
}  // namespace ink::test
