/*
 * Runs the fetch inside the set of managers the app itself creates, with the answer coming over
 * HTTP from a server in the test process. Each test configures the address first and then calls
 * StartAndWaitFor, because starting the managers starts the fetch. One test serves changed values
 * and follows them into the settings, the store and the level flow; the other points at a closed
 * port and expects the starting values to stay.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/GameServices.h"
#include "app/PersistentManagers.h"
#include "platform/http/HttpService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/KeyValueStore.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelManager.h"
#include "settings/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ShippedLevels.h"

namespace ink::test {
namespace {

// The game's own managers, as the app starts them, against a remote configuration served on loopback.
class RemoteConfigLoopback : public EngineHarness {
 protected:
  RemoteConfigLoopback() {
    // An empty store makes this a first start: the value 2 for RequireNetwork expected below is
    // written by the game's own startup, not by the test.
    KeyValueStore::DeleteAll();
    RemoteConfigService::Reset();
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
    services_ = std::make_unique<GameServices>(engine());
  }
  ~RemoteConfigLoopback() override {
    // The HTTP service goes first and the game services next, while the engine they were built on
    // still exists. The static state is cleared after them, so that whatever they leave on their
    // way out goes too.
    http_.reset();
    services_.reset();
    RemoteConfigService::Reset();
    KeyValueStore::DeleteAll();
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }

  // The bundled values with a few of them changed, as a server's console would publish them.
  std::string Published() {
    std::ifstream in(std::filesystem::path(INK_DATA_DIR) / "remote_config.json");
    nlohmann::json config = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // Numbers are published as text, the form the setters convert from. The keys not changed here
    // keep their bundled values, so the popup range is expected to stay 1.
    config["numberShowInterAds"] = "2,4,6";
    config["rangeShowInterWhenPlayAgain"] = "3";
    config["requireNetwork"] = "0";
    return config.dump();
  }

  bool StartAndWaitFor(const std::string& fragment) {
    // Create returns an error text, empty on success. This is EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    EXPECT_EQ(PersistentManagers::Create(ShippedLevels::Library()), "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!log().ContainsSubstring(fragment)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
      engine().Frame();
    }
    return true;
  }

  // Declared before the two services, so it is destroyed after them and the server outlives its
  // client.
  LoopbackHttpServer server_;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<HttpService> http_ = std::make_unique<HttpService>();
};

TEST_F(RemoteConfigLoopback, ServedValuesChangeTheScheduleTheReplayPeriodAndTheNetworkPopup) {
  ASSERT_TRUE(server_.IsRunning());
  server_.Route("/config", {200, Published(), false, ""});
  RemoteConfigService::Configure({server_.Url("/config"), 0});
  ASSERT_TRUE(StartAndWaitFor("Remote data loaded and ready for use."));
  // One request in total: starting all the managers together must not fetch twice.
  EXPECT_EQ(server_.Requests(), 1);

  GameManager* gm = GameManager::GetInstance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->isGetDataConfigFromRemote);
  EXPECT_EQ(gm->_numberShowInterAds, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(gm->_rangeShowInterWhenPlayAgain, 3);
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 0) << "over the first-start value 2";
  EXPECT_EQ(KeyValueStore::GetInt("RangeShowRequireNetwork", -1), 1);

  // The level flow took its copies on its first frame, before any answer could arrive; the answer renews them.
  LevelManager* levels = LevelManager::GetInstance();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->numberShowInterAds, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(levels->rangeShowInterWhenPlayAgain, 3);
}

TEST_F(RemoteConfigLoopback, ServerDownLogsTheFailureAndChangesNothing) {
  RemoteConfigService::Configure({"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/config", 0});
  ASSERT_TRUE(StartAndWaitFor("FetchComplete was unsuccessful"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
  // Two more frames give anything that might still follow the failure the chance to change a
  // setting before the checks.
  StepFrames(2);

  GameManager* gm = GameManager::GetInstance();
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(gm->isGetDataConfigFromRemote);
  EXPECT_EQ(gm->_numberShowInterAds, GameManager::DefaultInterSchedule());
  EXPECT_EQ(gm->_rangeShowInterWhenPlayAgain, 2);
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 2) << "the first-start value stays";
}

}  // namespace
}  // namespace ink::test
