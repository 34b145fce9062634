#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/http/NetworkSettings.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/KeyValueStore.h"
#include "settings/GameManager.h"
#include "settings/RemoteConfigData.h"
#include "settings/RemoteConfigFixture.h"
#include "support/LoopbackHttpServer.h"

namespace ink::test {
namespace {

using Fault = LoopbackHttpServer::Fault;

struct FaultCase {
  const char* name;
  LoopbackHttpServer::Reply reply;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// A whole configuration whose values differ from the ones that hold before any fetch.
std::string GoodConfiguration() {
  nlohmann::json config = {{"Ads_Available", R"({"ads_available": true})"},
                           {"rangeShowInterWhenPlayAgain", "3"},
                           {"rangeShowBannerCollapAds", "1"},
                           {"chooseTypeBannerAds", "0"},
                           {"chooseTypeInterAds", "0"},
                           {"chooseTypeRewardAds", "0"},
                           {"requireNetwork", "0"},
                           {"numberShowInterAds", "2,4,6"},
                           {"rangeShowPopupRequireNetwork", "1"},
                           {"newVersionApp", "1.2.3"},
                           {"playSoundDogCry", "0"},
                           {"typeAdsWhenPlayInPopupLevelMenu", "0"},
                           {"adsOpenWhenClickAds", "1"},
                           {"isShowNativeAds", "false"}};
  return config.dump();
}

// The game's own remote configuration chains against a server that misbehaves: before any good answer the
// compiled-in values and the stored keys hold; after one, a fault never takes back what was applied.
class RemoteConfigFault : public RemoteConfigFixture, public ::testing::WithParamInterface<FaultCase> {
 protected:
  RemoteConfigFault() {
    Settings::Network network = savedNetwork_;
    network.timeoutSeconds = 0.5;  // the fault cases that never end on their own end here
    NetworkSettings::Set(network);
    RemoteConfigService::Configure({server_.Url("/config"), 0});
    gm_ = Create("GameManager")->AddComponent<GameManager>();
  }
  ~RemoteConfigFault() override { NetworkSettings::Set(savedNetwork_); }

  // Frames run until `chains` fetch chains have ended, applied or failed.
  bool ChainsEnded(size_t chains) {
    return PumpUntil([this, chains] {
      size_t ended = 0;
      for (const LogEntry& entry : log().Entries())
        ended += entry.message.starts_with("Remote data loaded and ready for use.") ||
                 entry.message.ends_with(" was unsuccessful\nLastFetchStatus: Failure");
      return ended >= chains;
    });
  }

  Settings::Network savedNetwork_ = NetworkSettings::Get();
  LoopbackHttpServer server_;
  GameManager* gm_ = nullptr;
};

TEST_P(RemoteConfigFault, KeepsWhatHoldsLogsTheFailureAndTheNextChainRecovers) {
  ASSERT_TRUE(server_.IsRunning());
  server_.Route("/config", GetParam().reply);
  RemoteConfigData* data = Create("RemoteConfigData")->AddComponent<RemoteConfigData>();
  ASSERT_TRUE(ChainsEnded(1));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
  EXPECT_TRUE(log().ContainsSubstring("RemoteConfigService: the fetch failed"));
  EXPECT_FALSE(gm_->isGetDataConfigFromRemote);
  EXPECT_EQ(gm_->_numberShowInterAds, GameManager::DefaultInterSchedule());
  EXPECT_EQ(gm_->_rangeShowInterWhenPlayAgain, 2);
  EXPECT_EQ(gm_->newVersionApp, "");
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 2) << "the first-start value stays";

  // The network popup asks again once the probe succeeds; this time the server is well.
  server_.Route("/config", {200, GoodConfiguration(), false, ""});
  data->FetchAgainWhenHaveNetwork();
  ASSERT_TRUE(ChainsEnded(2));
  ASSERT_TRUE(gm_->isGetDataConfigFromRemote);
  EXPECT_EQ(gm_->_numberShowInterAds, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 0);

  // A later chain that meets the fault leaves the applied values and the active ones as they are.
  server_.Route("/config", GetParam().reply);
  data->CheckRemoteConfigValuesAgain();
  ASSERT_TRUE(ChainsEnded(3));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "FetchCompleteAgain was unsuccessful\nLastFetchStatus: Failure"));
  EXPECT_TRUE(gm_->isGetDataConfigFromRemote);
  EXPECT_EQ(gm_->_numberShowInterAds, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(gm_->_rangeShowInterWhenPlayAgain, 3);
  EXPECT_EQ(gm_->newVersionApp, "1.2.3");
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 0);
  EXPECT_EQ(RemoteConfigService::GetString("numberShowInterAds"), "2,4,6");
  EXPECT_EQ(server_.Requests(), 3) << "nothing retries on its own";
}

const std::string kTruncated = GoodConfiguration().substr(0, GoodConfiguration().size() / 2);
// About 200 KB, well under the body limit; printing the value back once crashed every start.
const std::string kNestedTooDeep = R"({"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}";

INSTANTIATE_TEST_SUITE_P(
    Faults, RemoteConfigFault,
    ::testing::Values(FaultCase{"ServerError500", {500, "{}", false, ""}},
                      FaultCase{"Unavailable503", {503, "", false, ""}},
                      FaultCase{"NoAnswerUntilTheTimeOut", {.hang = true}},
                      FaultCase{"CutAfterTheHeaders", {.body = GoodConfiguration(), .fault = Fault::CloseAfterHeaders}},
                      FaultCase{"CutMidBody", {.body = GoodConfiguration(), .fault = Fault::CloseMidBody}},
                      FaultCase{"DripSlowerThanTheTimeOut", {.body = GoodConfiguration(), .fault = Fault::Drip}},
                      FaultCase{"TruncatedJson", {200, kTruncated, false, ""}},
                      FaultCase{"JsonButNotAnObject", {200, R"(["requireNetwork", "0"])", false, ""}},
                      FaultCase{"NestedTooDeep", {200, kNestedTooDeep, false, ""}},
                      FaultCase{"EmptyBody", {200, "", false, ""}},
                      FaultCase{"BinaryGarbage", {200, std::string("\x00\xff\xfe{\"", 5), false, ""}}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ink::test
