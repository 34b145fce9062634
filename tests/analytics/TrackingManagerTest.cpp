/*
 * Checks what TrackingManager sends to the analytics log and what its user record writes to the
 * key-value store. Time moves only by stepping the engine: after a set-up of 1.5 s a dependency
 * check makes the manager ready, and a user-data check follows 0.5 s later, so each test picks its
 * moment by how far it steps. Events and user properties land in one shared list of records, which
 * several tests read as growth since an earlier size. Store, log, services and platform kind are
 * static and outlive a manager, so the fixture cleans them before and after each test.
 */
#include "analytics/TrackingManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/AppPlatform.h"
#include "platform/services/PlatformServices.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineHarness.h"

namespace ink {

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in ink beside the parameter
// type and not in the test namespace. The mark on numbers lets a failure tell the text "0.0125"
// from the number 0.0125.
void PrintTo(const AnalyticsParameter& p, std::ostream* os) {
  *os << p.name << "=";
  if (const auto* text = std::get_if<std::string>(&p.value)) *os << '"' << *text << '"';
  else *os << std::get<double>(p.value) << " (number)";
}

namespace test {
namespace {

using namespace std::chrono;
using Params = std::vector<AnalyticsParameter>;
AnalyticsParameter T(std::string name, std::string value) { return AnalyticsParameter::Text(name, value); }

// One TrackingManager on a store in memory, with the analytics log in memory.
class Tracking : public EngineHarness {
 protected:
  // Android is a kind on which the manager may send, so a test that needs another kind sets it
  // before making the manager.
  Tracking() { Clean("Android"); }
  ~Tracking() override { Clean("Android"); }

  static void Clean(std::string_view platform) {
    KeyValueStore::DeleteAll();
    AnalyticsService::Stop();
    PlatformServices::Reset();
    AppPlatform::Set(platform);
  }

  TrackingManager* Make() { return Create("TrackingManager")->AddComponent<TrackingManager>(); }
  // Past the 1.5 s set-up and the dependency check, before the user-data check 0.5 s later.
  TrackingManager* MakeReady() {
    TrackingManager* tracking = Make();
    // Ends 0.1 s past the set-up. Another 0.5 s brings the clock to about 2.1 s, past the
    // user-data check, which is why several tests step exactly that far before they take a
    // baseline.
    StepSeconds(1.6);
    return tracking;
  }

  static const std::vector<AnalyticsRecord>& Records() { return AnalyticsService::Records(); }
  static size_t UserPropertyCount(const std::string& name, const std::string& value) {
    size_t n = 0;
    for (const AnalyticsRecord& r : Records())
      n += r.kind == AnalyticsRecord::Kind::UserProperty && r.name == name && r.value == value;
    return n;
  }
  // Reads the record back from the store as a later start would. An unreadable text fails the test
  // but yields a default record, so the caller's comparison still runs instead of touching an
  // empty optional.
  static UserProperties Stored() {
    auto record = UserProperties::FromJson(KeyValueStore::GetString("properties"));
    EXPECT_TRUE(record.has_value()) << KeyValueStore::GetString("properties");
    return record.value_or(UserProperties{});
  }
};

TEST_F(Tracking, EveryEventGoesOutWithItsNameAndParametersInOrder) {
  struct Case {
    const char* operation;
    std::function<void(TrackingManager&)> call;
    std::string event;
    Params parameters;
  };
  // The parameters are compared as whole vectors, so order, spelling and kind of value all count.
  // RevenueReward passes its value as text, "0.0042", under the platform "applovin", while
  // RevenueDefault passes the number 0.0125 under "AppLovin".
  const std::vector<Case> cases{
      {"LevelStart(7)", [](TrackingManager& t) { t.LevelStart(7); }, "level_start", {T("level", "7")}},
      {"LevelComplete", [](TrackingManager& t) { t.LevelComplete(12); }, "level_complete", {T("level", "12")}},
      {"LevelStartInPopupLevel", [](TrackingManager& t) { t.LevelStartInPopupLevel(3); },
       "level_start_in_popup_level", {T("level", "3")}},
      {"ActionPlayAgain", [](TrackingManager& t) { t.ActionPlayAgain(4); }, "action_play_again", {T("level", "4")}},
      {"loss_game", [](TrackingManager& t) { t.loss_game(5); }, "loss_game", {T("level", "5")}},
      {"ActionBackHome", [](TrackingManager& t) { t.ActionBackHome(6); }, "action_back_home", {T("level", "6")}},
      {"ActionShowHint", [](TrackingManager& t) { t.ActionShowHint(8); }, "action_show_hint_game_draw",
       {T("level", "8")}},
      {"ActionSkipLevel", [](TrackingManager& t) { t.ActionSkipLevel(9); }, "action_skip_level", {T("level", "9")}},
      {"ActionLogin", [](TrackingManager& t) { t.ActionLogin(); }, "action_login", {}},
      {"CheckNetwork(true)", [](TrackingManager& t) { t.CheckNetwork(true); }, "check_network",
       {T("network", "True")}},
      {"CheckNetwork(false)", [](TrackingManager& t) { t.CheckNetwork(false); }, "check_network",
       {T("network", "False")}},
      {"ActionUpdateNewVersion", [](TrackingManager& t) { t.ActionUpdateNewVersion("1.2.3"); },
       "action_update_new_version", {T("version", "1.2.3")}},
      {"ActionUpdateNewVersion(no text)", [](TrackingManager& t) { t.ActionUpdateNewVersion({}); },
       "action_update_new_version", {T("version", "")}},
      {"ActionReconnectNetwork", [](TrackingManager& t) { t.ActionReconnectNetwork(); }, "action_reconnect_networks",
       {}},
      {"ActionRateUs", [](TrackingManager& t) { t.ActionRateUs(10); }, "action_rate_us", {T("level", "10")}},
      {"ad_banner_collap_show", [](TrackingManager& t) { t.ad_banner_collap_show(); }, "ad_banner_collap_show", {}},
      {"ad_banner_show", [](TrackingManager& t) { t.ad_banner_show("Admob"); }, "ad_banner_show",
       {T("Net", "Admob")}},
      {"ad_inter_show", [](TrackingManager& t) { t.ad_inter_show("Applovin"); }, "ad_inter_show",
       {T("Net", "Applovin")}},
      {"ad_open_show", [](TrackingManager& t) { t.ad_open_show(); }, "ad_open_show", {}},
      {"ad_reward_show", [](TrackingManager& t) { t.ad_reward_show("Admob"); }, "ad_reward_show",
       {T("Net", "Admob")}},
      {"ad_native_show", [](TrackingManager& t) { t.ad_native_show(); }, "ad_native_show", {}},
      {"ad_native_show_failed", [](TrackingManager& t) { t.ad_native_show_failed(); }, "ad_native_show_failed", {}},
      {"RevenueReward",
       [](TrackingManager& t) { t.RevenueReward("net-a", "unit-1", "0.0042", "home", "BANNER"); },
       "ad_impression_abi",
       {T("ad_platform", "applovin"), T("ad_source", "net-a"), T("ad_unit_name", "unit-1"), T("currency", "USD"),
        T("value", "0.0042"), T("placement", "home"), T("ad_format", "BANNER")}},
      {"RevenueDefault", [](TrackingManager& t) { t.RevenueDefault("net-b", "unit-2", "INTER", 0.0125); },
       "ad_impression",
       {T("ad_platform", "AppLovin"), T("ad_source", "net-b"), T("ad_unit_name", "unit-2"), T("ad_format", "INTER"),
        AnalyticsParameter::Number("value", 0.0125), T("currency", "USD")}},
  };

  TrackingManager* tracking = MakeReady();
  ASSERT_TRUE(tracking->isCanFire());
  // All cases share one manager, so each looks at growth: exactly one more record, and that one
  // last in the list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    const size_t before = Records().size();
    c.call(*tracking);
    ASSERT_EQ(Records().size(), before + 1);
    const AnalyticsRecord& sent = Records().back();
    EXPECT_EQ(sent.kind, AnalyticsRecord::Kind::Event);
    EXPECT_EQ(sent.name, c.event);
    EXPECT_EQ(sent.parameters, c.parameters);
  }
}

TEST_F(Tracking, EventsAskedForBeforeReadinessAreDroppedNotQueued) {
  TrackingManager* tracking = Make();
  StepFrames(1);
  tracking->ActionLogin();  // as the level flow does when it starts together with the app
  // One frame and 1.4 s stay just short of the 1.5 s set-up, so the calls on either side of this
  // step both come too early.
  StepSeconds(1.4);
  tracking->LevelStart(2);
  tracking->UserProperties("Level", 2);
  EXPECT_FALSE(tracking->isCanFire());
  EXPECT_TRUE(Records().empty());

  // Brings the clock to about 1.6 s, past the set-up.
  StepSeconds(0.2);
  ASSERT_TRUE(tracking->isCanFire());
  tracking->LevelStart(7);
  // Had the three early calls been queued, the list would hold five records by now.
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[0].name, "Day") << "the first start's user property";
  EXPECT_EQ(Records()[1].name, "level_start");
  EXPECT_EQ(Records()[1].parameters, Params{T("level", "7")});
}

// One platform kind and the state the manager must reach on it. The two Editor kinds skip the
// service check, log "create new user" and keep a record with day 0. The other kinds run the check
// and start at day 1, but "Linux" shows that initAnalytics alone is not enough to send: it is true
// there while isCanFire() stays false.
struct PlatformCase {
  const char* kind;
  bool initAnalytics;
  bool canFire;
  int dayOpen;          // of the record Init made
  bool createNewUser;   // "create new user" logged
};

class TrackingOnPlatform : public Tracking, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(TrackingOnPlatform, ThePlatformKindDecidesWhatIsSent) {
  const PlatformCase& c = GetParam();
  AppPlatform::Set(c.kind);
  TrackingManager* tracking = MakeReady();
  tracking->LevelComplete(1);
  EXPECT_EQ(tracking->initAnalytics, c.initAnalytics);
  EXPECT_EQ(tracking->isCanFire(), c.canFire);
  ASSERT_TRUE(tracking->userProperties.has_value());
  EXPECT_EQ(tracking->userProperties->dayOpen, c.dayOpen);
  EXPECT_EQ(log().Contains(LogLevel::Error, "create new user"), c.createNewUser);
  EXPECT_EQ(log().ContainsSubstring("checking the analytics services"), !c.createNewUser);
  EXPECT_EQ(Records().size(), c.canFire ? 2u : 0u) << "Day = 1 and level_complete, or nothing at all";
  StepSeconds(30.0);
  EXPECT_EQ(tracking->isCanFire(), c.canFire) << "readiness does not change later";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrackingOnPlatform,
                         ::testing::Values(PlatformCase{"Android", true, true, 1, false},
                                           PlatformCase{"iOS", true, true, 1, false},
                                           PlatformCase{"Editor:Windows", false, false, 0, true},
                                           PlatformCase{"Editor:macOS", false, false, 0, true},
                                           PlatformCase{"Linux", true, false, 1, false}),
                         [](const ::testing::TestParamInfo<PlatformCase>& kind) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "Editor:Windows" becomes "EditorWindows".
                           std::string name = kind.param.kind;
                           std::erase(name, ':');
                           return name;
                         });

TEST_F(Tracking, AnUnresolvedCheckIsLoggedAndRetriedEveryHalfSecondUntilAvailable) {
  // Each check uses up one answer, and the third finds the services available. The checks fall at
  // about 1.5, 2.0 and 2.5 s, and the test looks at about 1.6, 2.1 and 2.6 s, once after each,
  // which gives the three log lines counted at the end.
  PlatformServices::ScriptCheckAnswers({DependencyStatus::Missing, DependencyStatus::Updating});
  TrackingManager* tracking = MakeReady();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Could not resolve all platform service dependencies: Missing"));
  EXPECT_FALSE(tracking->initAnalytics);
  EXPECT_FALSE(tracking->userProperties.has_value());
  tracking->ActionLogin();

  StepSeconds(0.5);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Could not resolve all platform service dependencies: Updating"));
  EXPECT_FALSE(tracking->initAnalytics);
  StepSeconds(0.5);
  EXPECT_TRUE(tracking->isCanFire());
  EXPECT_EQ(log().Count("TrackingManager: checking the analytics services"), 3u);
  EXPECT_EQ(Records().size(), 1u) << "only Day = 1; the login asked for meanwhile is gone";
}

TEST_F(Tracking, FirstRunWritesTheRecordAtOnceAndTheNextRunLoadsIt) {
  TrackingManager* first = MakeReady();
  // The record is in the store before the user-data check has run, so it still carries the
  // earliest date, the mark of a record that has not been given a day yet.
  EXPECT_EQ(KeyValueStore::GetString("properties"),
            R"({"dateFO":"0001-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})");
  EXPECT_EQ(UserPropertyCount("Day", "1"), 1u);

  StepSeconds(0.5);  // the user-data check stamps today on the new record; today is already day 1
  EXPECT_EQ(first->userProperties->dateFO, UserProperties::DateTime(UserProperties::TodayLocal()));
  EXPECT_EQ(first->userProperties->dayOpen, 1);
  EXPECT_EQ(Stored(), *first->userProperties);
  const std::string stored = KeyValueStore::GetString("properties");

  // The first manager has to go before the second is made, or the second would destroy itself as a
  // later copy. Stopping the log drops the first run's records, so the empty list at the end
  // speaks for the second run alone. The store is left as it is, as it would be across a restart.
  engine().DestroyImmediate(&first->Owner());
  AnalyticsService::Stop();
  TrackingManager* second = MakeReady();
  ASSERT_TRUE(second->userProperties.has_value());
  EXPECT_EQ(second->userProperties->ToJson(), stored);
  StepSeconds(0.5);
  EXPECT_EQ(second->userProperties->dayOpen, 1) << "the same day again";
  EXPECT_TRUE(Records().empty()) << "no new record, no Day";
}

TEST_F(Tracking, AStoredRecordNobodyCanReadIsReplacedByANewOne) {
  // The text breaks off after the first key, so it cannot be parsed.
  KeyValueStore::SetString("properties", "{\"dateFO\":");
  TrackingManager* tracking = MakeReady();
  EXPECT_TRUE(log().Contains(LogLevel::Error,
                             "TrackingManager: the stored properties cannot be read; a new record replaces them"));
  // This comparison has to come before the user-data check, which would stamp today's date on the
  // record and make it differ from a first-start one.
  EXPECT_EQ(*tracking->userProperties, UserProperties::FirstStart());
  EXPECT_EQ(Stored(), UserProperties::FirstStart());
  EXPECT_EQ(UserPropertyCount("Day", "1"), 1u);
}

TEST_F(Tracking, TimePlayCountsEverySecondAndIsSavedEveryFifthTick) {
  TrackingManager* tracking = MakeReady();
  StepSeconds(0.5);  // past the user-data check, which saves the stamped day
  const int start = tracking->userProperties->timePlay;
  const int storedAtStart = Stored().timePlay;
  double firstTickAt = 0;
  for (int tick = 1; tick <= 12; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    // Steps to the very frame in which the next tick lands, so the store can be checked before
    // another tick. The limit of 120 frames turns a stopped counter into a failure instead of an
    // endless loop.
    for (int frame = 0; frame < 120 && tracking->userProperties->timePlay < start + tick; ++frame) StepFrames(1);
    ASSERT_EQ(tracking->userProperties->timePlay, start + tick);
    if (tick == 1) firstTickAt = Now();
    // Integer division rounds down to the last saved tick: ticks 1 to 4 still see the value stored
    // at the start, 5 to 9 see start + 5, and 10 to 12 see start + 10.
    EXPECT_EQ(Stored().timePlay, tick < 5 ? storedAtStart : start + tick / 5 * 5);
  }
  // Twelve ticks enclose eleven intervals. The time is taken from the first tick because the test
  // does not start in step with the counter.
  EXPECT_NEAR(Now() - firstTickAt, 11.0, 0.05) << "one tick a second";
}

TEST_F(Tracking, TimePlayStopsAtTheTopOfIntInsteadOfOverflowing) {
  TrackingManager* tracking = MakeReady();
  StepSeconds(0.5);
  // One below the top, so the first tick reaches the maximum and the later ones must leave it
  // there. Six seconds hold at least five ticks and therefore one save, which lets the stored
  // value be checked too.
  tracking->userProperties->timePlay = std::numeric_limits<int>::max() - 1;
  StepSeconds(6.0);
  EXPECT_EQ(tracking->userProperties->timePlay, std::numeric_limits<int>::max());
  EXPECT_EQ(Stored().timePlay, std::numeric_limits<int>::max());
}

TEST_F(Tracking, TheCountersLeaveAMissingRecordAlone) {
  // At one check every half second, forty failures last about 20 s, well beyond the 11.6 s this
  // test runs, so no check succeeds and no record is made.
  PlatformServices::ScriptCheckAnswers(std::vector<DependencyStatus>(40, DependencyStatus::Failed));
  TrackingManager* tracking = MakeReady();
  StepSeconds(10.0);  // ten ticks and the user-data check, all before any record exists
  EXPECT_FALSE(tracking->userProperties.has_value());
  EXPECT_FALSE(KeyValueStore::HasKey("properties"));
}

TEST_F(Tracking, UpdateLevelSendsAndSavesOnlyAHigherLevel) {
  TrackingManager* tracking = MakeReady();
  StepSeconds(0.5);
  tracking->userProperties->level = 5;
  // With the key gone, its return shows that a call has saved. The level above is set directly on
  // the field, which sends nothing.
  KeyValueStore::DeleteKey("properties");
  const size_t before = Records().size();

  tracking->userProperties->UpdateLevel(5);
  EXPECT_EQ(Records().size(), before);
  EXPECT_FALSE(KeyValueStore::HasKey("properties"));

  tracking->userProperties->UpdateLevel(6);
  ASSERT_EQ(Records().size(), before + 1);
  EXPECT_EQ(Records().back().kind, AnalyticsRecord::Kind::UserProperty);
  EXPECT_EQ(Records().back().name, "Level");
  EXPECT_EQ(Records().back().value, "6");
  EXPECT_EQ(Stored().level, 6);
}

TEST_F(Tracking, TheUserDataCheckSendsTheLevelThePlayerHasReached) {
  // This key is separate from the level inside the "properties" record. The new record starts at
  // level 0, and the user-data check raises it to the 7 found here, sends it and saves it.
  KeyValueStore::SetInt("Level", 7);
  TrackingManager* tracking = MakeReady();
  StepSeconds(0.5);
  ASSERT_TRUE(tracking->userProperties.has_value());
  EXPECT_EQ(tracking->userProperties->level, 7);
  EXPECT_EQ(UserPropertyCount("Level", "7"), 1u);
  EXPECT_EQ(Stored().level, 7);
}

// CheckDay compares the day of the month of the stored date with that of the day it is given. With
// 5 March as today, a marker of 4 March 15:00 raises the count from 3 to 4 and moves the marker to
// 5 March 00:00, while a marker of 5 February has the same day number and changes nothing.
TEST_F(Tracking, CheckDayCountsADayWhoseDayOfTheMonthDiffers) {
  using Date = UserProperties::DateTime;
  const local_days march5 = local_days(year(2024) / March / 5);
  struct Case {
    const char* what;
    Date marker;
    int dayOpenBefore;
    int dayOpenAfter;
    bool sendsDay;
    bool saves;
    Date markerAfter;
  };
  // The earliest date falls on day 1, which also differs from 5, yet a record carrying it only
  // takes over the date: its count stays at 1 and no Day is sent, though the record is saved.
  const Case cases[] = {
      {"the next day", Date(local_days(year(2024) / March / 4)) + hours(15), 3, 4, true, true, Date(march5)},
      {"the same day", Date(march5), 3, 3, false, false, Date(march5)},
      {"a new record takes today as day 1", UserProperties::earliestDate, 1, 1, false, true, Date(march5)},
      {"the same day of another month", Date(local_days(year(2024) / February / 5)), 3, 3, false, false,
       Date(local_days(year(2024) / February / 5))},
  };
  // The records below are built by hand, but user properties asked for before readiness are
  // dropped, so a ready manager has to exist. No frame is stepped inside the loop, so the
  // manager's own ticks and checks cannot add a record or a save between the readings.
  MakeReady();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyValueStore::DeleteKey("properties");
    const size_t before = Records().size();
    UserProperties record;
    record.dateFO = c.marker;
    record.dayOpen = c.dayOpenBefore;
    record.CheckDay(march5);
    EXPECT_EQ(record.dayOpen, c.dayOpenAfter);
    EXPECT_EQ(record.dateFO, c.markerAfter);
    EXPECT_EQ(Records().size(), before + (c.sendsDay ? 1 : 0));
    if (c.sendsDay) {
      EXPECT_EQ(Records().back().value, std::to_string(c.dayOpenAfter));
    }
    EXPECT_EQ(KeyValueStore::HasKey("properties"), c.saves);
    if (c.saves) {
      // The stored text must match the record after the change, so the save has to come after the
      // new day and count are set.
      EXPECT_EQ(Stored(), record);
    }
  }
}

TEST_F(Tracking, ALaterTrackingManagerDestroysItself) {
  TrackingManager* first = Make();
  // The Ref turns empty once its object is destroyed, which lets the test watch the copy leave
  // without holding a dangling pointer.
  Ref<SceneObject> later = Create("TrackingManager (2)");
  later->AddComponent<TrackingManager>();
  EXPECT_EQ(TrackingManager::instance.Get(), first);
  EXPECT_TRUE(later) << "a later copy leaves at the end of the frame, not inside its creation hook";
  StepFrames(1);
  EXPECT_FALSE(later);
  EXPECT_EQ(TrackingManager::instance.Get(), first);
}

}  // namespace
}  // namespace test
}  // namespace ink
