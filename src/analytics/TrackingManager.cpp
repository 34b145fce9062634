/*
 * Sends game and ad events to the analytics service and keeps a stored record of the player,
 * including seconds played. After a start delay, SetUp begins the dependency check, the play-time
 * counter and one late check of the record. A failed check is repeated after a pause until the
 * services are available; only then is the record loaded or created. Events pass through Fire or
 * FireLevel, which drop them without queuing while isCanFire is false.
 */
#include "analytics/TrackingManager.h"

#include <charconv>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppPlatform.h"
#include "platform/services/PlatformServices.h"
#include "platform/store/KeyValueStore.h"
#include "settings/StoredKeys.h"

namespace ink {

namespace {
std::string BoolText(bool value) { return value ? "True" : "False"; }

// A level's start, a replay, the outcome, and the ad events that may come between: room to spare.
constexpr size_t kRecordsPerLevel = 16;
}  // namespace


// Both conditions matter: the services must have passed their check, and the platform must be
// mobile. Elsewhere the record is still kept, but nothing is sent.
bool TrackingManager::isCanFire() const { return initAnalytics && AppPlatform::IsMobile(); }

void TrackingManager::OnCreate() { instance.Take(*this, DuplicateRule::DestroyAtEndOfFrame); }

void TrackingManager::OnDestroy() { instance.Release(*this); }

void TrackingManager::OnStart() { SetUp(this); }

// Takes a Ref and not `this`, because the object may be destroyed during the delay; the pointer is
// fetched again afterwards.
Task<> TrackingManager::SetUp(Ref<TrackingManager> self) {
  co_await Delay(setUpDelayMs);
  TrackingManager* tracking = self.Get();
  if (!tracking) co_return;
  tracking->Init();
  // Started here and not in Init, since Init runs again on every retry and each run would add
  // another counter.
  TimeCounter(self);
  tracking->StartRoutine(tracking->IECheckUserData());
}

void TrackingManager::Init() {
  // The editor gets a fresh record in memory and returns before the check, so initAnalytics is not
  // raised on this path and no stored properties are read.
  if (AppPlatform::IsEditor()) {
    userProperties = ink::UserProperties{};
    Log::Error("create new user");
    return;
  }
  Log::Error("TrackingManager: checking the analytics services");
  CheckDependencies(this);
}

Task<> TrackingManager::CheckDependencies(Ref<TrackingManager> self) {
  const DependencyStatus status = co_await PlatformServices::CheckAndFixDependencies();
  if (TrackingManager* tracking = self.Get()) tracking->OnDependenciesChecked(status);
}

// A failure closes a loop: IERetryInit waits, calls Init, and the new check comes back here.
// Success leaves the loop.
void TrackingManager::OnDependenciesChecked(DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    Log::Error(UnresolvedDependenciesLine(status));
    StartRoutine(IERetryInit());
    return;
  }
  // Must come before the first-start branch below, whose UserProperties call would otherwise be
  // dropped by isCanFire.
  initAnalytics = true;
  Log::Error("TrackingManager: analytics ready");
  if (KeyValueStore::HasKey(StoredKeys::properties)) {
    if (auto stored = ink::UserProperties::FromJson(KeyValueStore::GetString(StoredKeys::properties))) {
      userProperties = *stored;
      userProperties->CheckDay();
      return;
    }
    // A record nobody can read counts nothing; a fresh one keeps the counters going from here.
    Log::Error("TrackingManager: the stored properties cannot be read; a new record replaces them");
  }
  // The `ink::` is needed: inside this class the plain name means the method that sends a
  // property, as on the next line, and not the record type.
  userProperties = ink::UserProperties::FirstStart();
  UserProperties("Day", 1);
  userProperties->Save();
}

Routine TrackingManager::IERetryInit() {
  co_await WaitForSeconds(retryInitSeconds);
  Init();
}

// Adds one for each pass of about a second, so timePlay counts passes and does not measure a
// clock. It ends by itself once the manager is gone.
Task<> TrackingManager::TimeCounter(Ref<TrackingManager> self) {
  int step = 0;
  for (;;) {
    co_await Delay(1000);
    TrackingManager* tracking = self.Get();
    if (!tracking) co_return;
    // Before Init has made or loaded the record there is nothing to count into.
    if (!tracking->userProperties) continue;
    // A stored record may already sit at the top of int; the counter then stays there.
    int& timePlay = tracking->userProperties->timePlay;
    if (timePlay < std::numeric_limits<int>::max()) ++timePlay;
    ++step;
    // Saves on every fifth counted pass: step goes 1, 2, 3, 4, 5, and 5 > 4 writes and resets. A
    // sudden exit loses only the last few seconds, without a write each second.
    if (step > 4) {
      step = 0;
      tracking->userProperties->Save();
    }
  }
}

// Runs once per set-up, half a second after SetUp starts it. A record created later than that does
// not get its level from here.
Routine TrackingManager::IECheckUserData() {
  co_await WaitForSeconds(0.5);
  // The set-up may still be waiting for the platform services; the record is then left alone.
  if (!userProperties) co_return;
  userProperties->CheckDay();
  // A missing level key counts as 0.
  userProperties->UpdateLevel(KeyValueStore::GetInt(StoredKeys::level, 0));
}

std::string TrackingManager::UnresolvedDependenciesLine(DependencyStatus status) {
  return "Could not resolve all platform service dependencies: " + std::string(ToString(status));
}

void TrackingManager::UserProperties(const std::string& name, int data) {
  if (!isCanFire()) return;
  AnalyticsService::SetUserProperty(name, std::to_string(data));
}

void TrackingManager::Fire(std::string_view event, std::vector<AnalyticsParameter> parameters) {
  if (!isCanFire()) return;
  AnalyticsService::LogEvent(event, std::move(parameters));
}

// Shared by the events whose only parameter is the level. It reuses the prepared levelParameters_,
// so no new list is built for each event.
void TrackingManager::FireLevel(std::string_view event, int level) {
  if (!isCanFire()) return;
  // The longest int, -2147483648, takes 11 characters, so 16 always hold it and to_chars cannot
  // fail.
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, level).ptr;
  // to_chars writes no terminating zero, so the text is bounded by `end`: level 12 gives two
  // characters. The list must already hold a first entry whose value is a string; std::get throws
  // for any other alternative.
  std::get<std::string>(levelParameters_.front().value).assign(digits, end);
  AnalyticsService::LogEvent(event, levelParameters_);
}

void TrackingManager::PrepareLevelRecords() { AnalyticsService::Reserve(kRecordsPerLevel); }

void TrackingManager::LevelStart(int level) { FireLevel("level_start", level); }
void TrackingManager::LevelComplete(int level) { FireLevel("level_complete", level); }
void TrackingManager::LevelStartInPopupLevel(int level) { FireLevel("level_start_in_popup_level", level); }
void TrackingManager::ActionPlayAgain(int level) { FireLevel("action_play_again", level); }
void TrackingManager::loss_game(int level) { FireLevel("loss_game", level); }
void TrackingManager::ActionBackHome(int level) { FireLevel("action_back_home", level); }
void TrackingManager::ActionShowHint(int level) { FireLevel("action_show_hint_game_draw", level); }
void TrackingManager::ActionSkipLevel(int level) { FireLevel("action_skip_level", level); }
void TrackingManager::ActionRateUs(int level) { FireLevel("action_rate_us", level); }

void TrackingManager::ActionLogin() { Fire("action_login"); }
void TrackingManager::ActionReconnectNetwork() { Fire("action_reconnect_networks"); }
void TrackingManager::ad_banner_collap_show() { Fire("ad_banner_collap_show"); }
void TrackingManager::ad_open_show() { Fire("ad_open_show"); }
void TrackingManager::ad_native_show() { Fire("ad_native_show"); }
void TrackingManager::ad_native_show_failed() { Fire("ad_native_show_failed"); }

void TrackingManager::CheckNetwork(bool isNetwork) {
  // The flag travels as the text "True" or "False", not as a number.
  Fire("check_network", {AnalyticsParameter::Text("network", BoolText(isNetwork))});
}

void TrackingManager::ActionUpdateNewVersion(std::string_view version) {
  Fire("action_update_new_version", {AnalyticsParameter::Text("version", std::string(version))});
}

void TrackingManager::ad_banner_show(std::string_view netAds) {
  Fire("ad_banner_show", {AnalyticsParameter::Text("Net", std::string(netAds))});
}

void TrackingManager::ad_inter_show(std::string_view netAds) {
  Fire("ad_inter_show", {AnalyticsParameter::Text("Net", std::string(netAds))});
}

void TrackingManager::ad_reward_show(std::string_view netAds) {
  Fire("ad_reward_show", {AnalyticsParameter::Text("Net", std::string(netAds))});
}

void TrackingManager::RevenueReward(std::string_view NetworkName, std::string_view AdUnitIdentifier,
                                    std::string_view Revenue, std::string_view Placement, std::string_view AdFormat) {
  // Here the revenue is already text and is sent as text, with the placement. RevenueDefault sends
  // a number without a placement and spells the platform "AppLovin", so the two events are not
  // interchangeable.
  Fire("ad_impression_abi", {
                                AnalyticsParameter::Text("ad_platform", "applovin"),
                                AnalyticsParameter::Text("ad_source", std::string(NetworkName)),
                                AnalyticsParameter::Text("ad_unit_name", std::string(AdUnitIdentifier)),
                                AnalyticsParameter::Text("currency", "USD"),
                                AnalyticsParameter::Text("value", std::string(Revenue)),
                                AnalyticsParameter::Text("placement", std::string(Placement)),
                                AnalyticsParameter::Text("ad_format", std::string(AdFormat)),
                            });
}

void TrackingManager::RevenueDefault(std::string_view networkName, std::string_view adUnitIdentifier,
                                     std::string_view adFormat, double revenue) {
  Fire("ad_impression", {
                            AnalyticsParameter::Text("ad_platform", "AppLovin"),
                            AnalyticsParameter::Text("ad_source", std::string(networkName)),
                            AnalyticsParameter::Text("ad_unit_name", std::string(adUnitIdentifier)),
                            AnalyticsParameter::Text("ad_format", std::string(adFormat)),
                            AnalyticsParameter::Number("value", revenue),
                            AnalyticsParameter::Text("currency", "USD"),
                        });
}

}  // namespace ink
