/*
 * Follows a remote configuration from a published file to the settings it changes. The values are
 * published before a RemoteConfigData component is created, because creating it starts the fetch;
 * frames then run until the log shows how the chain ended. The values are applied in fourteen
 * ordered steps to the GameManager, the key-value store and the component itself, and a value that
 * cannot be converted ends the application there. A table of probes, one per step, tells how far
 * it came.
 */
#include "settings/RemoteConfigData.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "progress/LevelManager.h"
#include "settings/GameManager.h"
#include "settings/RemoteConfigFixture.h"

namespace ink::test {
namespace {

// The two failure texts differ in the handler they name, which tells the chains apart, and share "
// was unsuccessful\n", which ChainEnded looks for.
const char* const kFailure = "FetchComplete was unsuccessful\nLastFetchStatus: Failure";
const char* const kFailureAgain = "FetchCompleteAgain was unsuccessful\nLastFetchStatus: Failure";
// Just the fixed start of the line; the fetch time follows, so it is matched as a prefix or
// completed with FormatTime.
const char* const kLoaded = "Remote data loaded and ready for use. Last fetch time ";

// What a server might publish: every value differs from the one that holds before any fetch, so each step of the
// application shows whether it ran.
RemoteConfigFixture::Values Remote() {
  // The order here is not the order of application: rangeShowInterWhenPlayAgain stands second but
  // is applied in step 5. The ad types are 1, 2 and 3 so that a value landing in the wrong field
  // shows.
  return {{"Ads_Available", R"({"ads_available": false})"},
          {"rangeShowInterWhenPlayAgain", "5"},
          {"rangeShowBannerCollapAds", "4"},
          {"chooseTypeBannerAds", "1"},
          {"chooseTypeInterAds", "2"},
          {"chooseTypeRewardAds", "3"},
          {"requireNetwork", "1"},
          {"numberShowInterAds", "5,10,15"},
          {"rangeShowPopupRequireNetwork", "3"},
          {"newVersionApp", "1.2.3"},
          {"playSoundDogCry", "7"},
          {"typeAdsWhenPlayInPopupLevelMenu", "1"},
          {"adsOpenWhenClickAds", "0"},
          {"isShowNativeAds", "true"}};
}

// Whether application step i + 1 has taken effect, for the values of Remote().
using Probe = std::function<bool(const GameManager&, const RemoteConfigData&)>;
// The position in the array is the contract: entry i belongs to step i + 1, so a reordered
// application needs reordered probes. Ads_Available has two entries, step 2 reading the record and
// step 6 carrying its flag to the GameManager. The last flag is set after all the others and so
// marks a complete run.
const std::array<Probe, 14> kStepTookEffect{
    [](const GameManager&, const RemoteConfigData& d) { return d.isShowNativeAds; },
    // The object starts with a record of its own that says true, so any read record or none shows.
    [](const GameManager&, const RemoteConfigData& d) { return !(d.adsAvailable && d.adsAvailable->ads_available); },
    [](const GameManager& g, const RemoteConfigData&) {
      // All three must match, so a step that stored the banner type and then failed still counts
      // as without effect.
      return g.typeBannerAds == 1 && g.typeInterAds == 2 && g.typeRewardAds == 3;
    },
    [](const GameManager& g, const RemoteConfigData&) { return g._rangeShowBannerCollapAds == 4; },
    [](const GameManager& g, const RemoteConfigData&) { return g._rangeShowInterWhenPlayAgain == 5; },
    [](const GameManager& g, const RemoteConfigData&) { return !g.isAdsAvailable; },
    [](const GameManager& g, const RemoteConfigData&) { return g._numberShowInterAds == std::vector<int>{5, 10, 15}; },
    [](const GameManager&, const RemoteConfigData&) { return KeyValueStore::GetInt("RequireNetwork") == 1; },
    [](const GameManager&, const RemoteConfigData&) { return KeyValueStore::GetInt("RangeShowRequireNetwork") == 3; },
    [](const GameManager& g, const RemoteConfigData&) { return g.newVersionApp == "1.2.3"; },
    [](const GameManager& g, const RemoteConfigData&) { return g.isPlaySoundDogCry; },
    [](const GameManager& g, const RemoteConfigData&) { return g.typeShowAdsWhenPlayInPopupLevelMenu == 1; },
    [](const GameManager& g, const RemoteConfigData&) { return !g.adsOpenWhenClickAds; },
    [](const GameManager& g, const RemoteConfigData&) { return g.isGetDataConfigFromRemote; },
};

// Leaves out isGetDataConfigFromRemote and isShowNativeAds, which callers check themselves:
// applying the bundled file gives these same settings yet sets the first flag. The version is a
// parameter because it is empty before a fetch and "1.0.0" after the bundled values.
void ExpectInitial(const GameManager& g, const std::string& newVersionApp = "") {
  EXPECT_TRUE(g.isAdsAvailable);
  EXPECT_EQ(g._numberShowInterAds, GameManager::DefaultInterSchedule());
  EXPECT_EQ(g._rangeShowInterWhenPlayAgain, 2);
  EXPECT_EQ(g._rangeShowBannerCollapAds, 1);
  EXPECT_EQ(g.typeBannerAds, 0);
  EXPECT_EQ(g.typeInterAds, 0);
  EXPECT_EQ(g.typeRewardAds, 0);
  EXPECT_EQ(g.newVersionApp, newVersionApp);
  EXPECT_EQ(g.typeShowAdsWhenPlayInPopupLevelMenu, 0);
  EXPECT_FALSE(g.isPlaySoundDogCry);
  EXPECT_TRUE(g.adsOpenWhenClickAds);
  // These two come from the fixture's constructor, which seeds the store with 2 and 1.
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork"), 2);
  EXPECT_EQ(KeyValueStore::GetInt("RangeShowRequireNetwork"), 1);
}

class RemoteConfigDataTest : public RemoteConfigFixture {
 protected:
  RemoteConfigDataTest() : gm_(Create("GameManager")->AddComponent<GameManager>()) {}

  RemoteConfigData* CreateData(const std::string& name = "RemoteConfigData") {
    auto* data = Create(name)->AddComponent<RemoteConfigData>();
    // Set before a frame runs. Without a record that says true, the probe of step 2 would already
    // pass with nothing applied.
    data->adsAvailable = AdsAvailable{true};
    return data;
  }
  // Runs frames until a chain has either applied its values or logged its failure.
  bool ChainEnded(size_t chains = 1) {
    // Counts over the whole log since the test began, so a second chain is awaited with 2, not
    // with another 1. An application stopped by a bad value counts as ended too. The line for an
    // unfinished retrieval is not counted, and waiting here for one would run into the time limit
    // and return false.
    return PumpUntil([this, chains] {
      size_t ended = 0;
      for (const LogEntry& e : log().Entries())
        if (e.message.rfind(kLoaded, 0) == 0 || e.message.find(" was unsuccessful\n") != std::string::npos) ++ended;
      return ended >= chains;
    });
  }

  GameManager* gm_;
};

struct StopCase {
  const char* name;
  const char* key;    // empty: every value is good
  const char* value;
  // With 5, steps 1 to 4 must show their effect and steps 5 to 14 must not; 15 lies past the last
  // step, so all fourteen must.
  int stopsAt;        // the first step without effect; 15 when the application runs to its end
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// A good record with one member nested past the limit of 64 levels.
const std::string kAdsAvailableNestedTooDeep =
    R"({"ads_available": true, "x": )" + std::string(100, '[') + std::string(100, ']') + "}";

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would add a second Test base.
class RemoteConfigApplication : public RemoteConfigDataTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RemoteConfigApplication, RunsInItsOrderAndStopsAtTheValueThatFails) {
  const StopCase& c = GetParam();
  // The level flow copies its ad schedules on its first frame, long before any fetch can answer.
  LevelManager* levels = Create("LevelManager")->AddComponent<LevelManager>();
  // Without this frame the level flow could take its copies after the values had arrived, and the
  // comparisons below would pass even if nothing renewed them.
  StepFrames(1);
  Values values = Remote();
  if (*c.key) values[c.key] = c.value;
  Publish(values);
  RemoteConfigData* data = CreateData();
  ASSERT_TRUE(ChainEnded());
  for (int step = 1; step <= 14; ++step)
    EXPECT_EQ(kStepTookEffect[step - 1](*gm_, *data), step < c.stopsAt) << "step " << step;
  // Whatever reached the global settings, up to a value that stopped the application, reaches those copies.
  EXPECT_EQ(levels->numberShowInterAds, gm_->_numberShowInterAds);
  EXPECT_EQ(levels->rangeShowInterWhenPlayAgain, gm_->_rangeShowInterWhenPlayAgain);
  EXPECT_EQ(levels->rangeShowBannerCollapAds, gm_->_rangeShowBannerCollapAds);
  // The warning names the key, not the step, which matters in step 3, where three keys are read.
  // The case that runs to its end has no key to name.
  if (c.stopsAt <= 14) {
    const std::string line = std::string("RemoteConfigData: \"") + c.key + "\" = \"" + c.value +
                             "\" cannot be used; the remote values from it on are not applied";
    EXPECT_TRUE(log().Contains(LogLevel::Warning, line)) << line;
  }
}

// The same key can stop at two places: malformed Ads_Available text fails in step 2, while an
// empty one yields no record, passes step 2 and fails in step 6. Steps 10 and 13 have no case
// because they accept any text, and step 14 reads no value. 4294967296 is 2 to the 32nd and would
// become 0 if it were cut to 32 bits instead of refused. The cases hold raw pointers, so the
// deeply nested text is a constant at namespace scope.
INSTANTIATE_TEST_SUITE_P(
    Steps, RemoteConfigApplication,
    ::testing::Values(StopCase{"AllGood", "", "", 15},
                      StopCase{"NativeAdsNotABoolean", "isShowNativeAds", "maybe", 1},
                      StopCase{"AdsAvailableNotJson", "Ads_Available", "{ads_available: false", 2},
                      StopCase{"AdsAvailableMemberNotABoolean", "Ads_Available", R"({"ads_available": "no"})", 2},
                      StopCase{"AdsAvailableNestedTooDeep", "Ads_Available", kAdsAvailableNestedTooDeep.c_str(), 2},
                      StopCase{"InterTypeNotANumber", "chooseTypeInterAds", "x", 3},
                      StopCase{"BannerRangeNotWhole", "rangeShowBannerCollapAds", "1.5", 4},
                      StopCase{"ReplayRangeEmpty", "rangeShowInterWhenPlayAgain", "", 5},
                      StopCase{"AdsAvailableEmpty", "Ads_Available", "", 6},
                      StopCase{"ScheduleWithEmptyPiece", "numberShowInterAds", "3,,6", 7},
                      StopCase{"ScheduleWithTrailingComma", "numberShowInterAds", "3,6,", 7},
                      StopCase{"RequireNetworkNotANumber", "requireNetwork", "two", 8},
                      StopCase{"PopupRangePast32Bits", "rangeShowPopupRequireNetwork", "4294967296", 9},
                      StopCase{"DogCryAsBoolean", "playSoundDogCry", "true", 11},
                      StopCase{"MenuAdTypeNotANumber", "typeAdsWhenPlayInPopupLevelMenu", "1a", 12}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

// The probe of step 3 reads false whether none or some of the types were stored, so the fields are
// looked at singly here.
TEST_F(RemoteConfigDataTest, StepThreeKeepsTheTypesParsedBeforeTheFailure) {
  Values values = Remote();
  values["chooseTypeInterAds"] = "x";
  Publish(values);
  CreateData();
  ASSERT_TRUE(ChainEnded());
  EXPECT_EQ(gm_->typeBannerAds, 1);
  EXPECT_EQ(gm_->typeInterAds, 0);
  EXPECT_EQ(gm_->typeRewardAds, 0);
}

TEST_F(RemoteConfigDataTest, ConversionsOfTheKeyTable) {
  Values values = Remote();
  values["adsOpenWhenClickAds"] = "false";
  values["numberShowInterAds"] = "3, 6";
  values["playSoundDogCry"] = "2";
  // An empty object is a readable record, unlike empty text, so the application goes on past steps
  // 2 and 6 and turns ads off.
  values["Ads_Available"] = "{}";
  Publish(values);
  RemoteConfigData* data = CreateData();
  ASSERT_TRUE(ChainEnded());
  EXPECT_TRUE(gm_->isGetDataConfigFromRemote);
  EXPECT_TRUE(gm_->adsOpenWhenClickAds) << "only exactly \"0\" is false";
  EXPECT_EQ(gm_->_numberShowInterAds, (std::vector<int>{3, 6}));
  EXPECT_TRUE(gm_->isPlaySoundDogCry);
  ASSERT_TRUE(data->adsAvailable);
  EXPECT_FALSE(data->adsAvailable->ads_available) << "an absent member reads false";
  EXPECT_FALSE(gm_->isAdsAvailable);
}

TEST_F(RemoteConfigDataTest, LogsTheFetchAndTheLoadedLine) {
  Publish(Remote());
  CreateData();
  // No frame has run yet, so the line has to be logged while the component is being created.
  EXPECT_TRUE(log().Contains(LogLevel::Info, "Fetching data..."));
  ASSERT_TRUE(ChainEnded());
  // Built after the chain has ended, when the service's last fetch time is the one the log line
  // used.
  const std::string expected =
      kLoaded + RemoteConfigService::FormatTime(RemoteConfigService::LastFetchTime()) + ".";
  EXPECT_TRUE(log().Contains(LogLevel::Info, expected)) << expected;
}

TEST_F(RemoteConfigDataTest, FailedFetchChangesNothingAndTheSecondChainRecovers) {
  // JSON cut off after a key: the fetch fails as a whole, so not even requireNetwork is touched.
  PublishText("{\"requireNetwork\": ");
  RemoteConfigData* data = CreateData();
  ASSERT_TRUE(ChainEnded());
  EXPECT_TRUE(log().Contains(LogLevel::Error, kFailure));
  ExpectInitial(*gm_);
  EXPECT_FALSE(gm_->isGetDataConfigFromRemote);
  EXPECT_FALSE(data->isShowNativeAds);

  // Still no network: the second chain fails under its own handler's name.
  std::filesystem::remove(File());
  data->FetchAgainWhenHaveNetwork();
  ASSERT_TRUE(ChainEnded(2));
  EXPECT_TRUE(log().Contains(LogLevel::Error, kFailureAgain));
  ExpectInitial(*gm_);

  Publish(Remote());
  // Here the task itself is held and pumped until done, so this third chain needs no count of log
  // lines.
  Task<> again = data->CheckRemoteConfigValuesAgain();
  ASSERT_TRUE(Pump(again));
  for (int step = 1; step <= 14; ++step) EXPECT_TRUE(kStepTookEffect[step - 1](*gm_, *data)) << "step " << step;
}

TEST_F(RemoteConfigDataTest, DuplicateLeavesAtTheEndOfTheFrameButItsValuesStillApply) {
  Values first = Remote();
  // Differs from the second configuration, which says true: if the duplicate wrote into the
  // surviving component, the last check would see it.
  first["isShowNativeAds"] = "false";
  Publish(first);
  RemoteConfigData* data = CreateData();
  ASSERT_TRUE(ChainEnded());
  EXPECT_EQ(RemoteConfigData::Instance(), data);

  Values second = Remote();
  second["newVersionApp"] = "9.9.9";
  second["requireNetwork"] = "0";
  Publish(second);
  Ref<SceneObject> duplicate = &CreateData("RemoteConfigData (2)")->Owner();
  EXPECT_FALSE(duplicate.IsEmpty()) << "not at once";
  StepFrames(1);
  EXPECT_TRUE(duplicate.IsEmpty()) << "at the end of the frame";
  // The chain outlives the component that started it: its object is already gone, yet the global
  // settings and the store still receive the values.
  ASSERT_TRUE(ChainEnded(2));
  EXPECT_EQ(RemoteConfigData::Instance(), data);
  EXPECT_EQ(gm_->newVersionApp, "9.9.9");
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 0);
  EXPECT_FALSE(data->isShowNativeAds) << "the duplicate's own fields went with it";
}

TEST_F(RemoteConfigDataTest, BundledFileHoldsTheValuesThatHoldBeforeAnyFetch) {
  // With no address configured, the bundled file supplies the values.
  RemoteConfigService::Configure({});
  RemoteConfigData* data = CreateData();
  // Drops the record the helper put in, so the true found below must have been read from the
  // bundled file.
  data->adsAvailable.reset();
  ASSERT_TRUE(ChainEnded());
  EXPECT_TRUE(gm_->isGetDataConfigFromRemote) << "every bundled value converts";
  ExpectInitial(*gm_, "1.0.0");
  EXPECT_TRUE(gm_->IsNewVersion()) << "the bundled version is the installed one";
  EXPECT_FALSE(data->isShowNativeAds);
  ASSERT_TRUE(data->adsAvailable);
  EXPECT_TRUE(data->adsAvailable->ads_available);
  for (const auto& [key, value] : Remote()) EXPECT_FALSE(RemoteConfigService::GetString(key).empty()) << key;
}

TEST_F(RemoteConfigDataTest, FetchDroppedOnTheWayIsReportedUnfinished) {
  Publish(Remote());
  CreateData();
  // The address is the same as before; configuring again is what drops the fetch under way. It
  // happens before a frame runs, so the first fetch has had no chance to be applied.
  RemoteConfigService::Configure({"file://" + File().string(), 0});
  ASSERT_TRUE(PumpUntil([this] { return log().Contains(LogLevel::Error, "Retrieval hasn't finished."); }));
  EXPECT_FALSE(gm_->isGetDataConfigFromRemote);
}

}  // namespace
}  // namespace ink::test
