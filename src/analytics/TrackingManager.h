#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/UserProperties.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/services/AnalyticsParameter.h"
#include "platform/services/DependencyStatus.h"
#include "pool/SingleInstance.h"

namespace ink {

// The one gateway to the analytics service. Each game or ad event has its own operation with fixed parameter
// names; while the service is not ready (and always off a phone) events are dropped, never queued. Also keeps
// the player record behind the user properties "Day" and "Level", and counts the seconds the app runs.
class TrackingManager : public Behaviour {
 public:
  static constexpr int64_t setUpDelayMs = 1500;
  static constexpr double retryInitSeconds = 0.5;

  bool initAnalytics = false;                          // the platform services reported ready
  std::optional<ink::UserProperties> userProperties;  // none until Init has made or loaded it

  static inline SingleInstance<TrackingManager> instance;  // the live one: `TrackingManager::instance.Get()`
  // Ready, and running on a phone: only then does anything reach the analytics service.
  bool isCanFire() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Init();

  void LevelStart(int level);
  void LevelComplete(int level);
  void LevelStartInPopupLevel(int level);
  void ActionPlayAgain(int level);
  void loss_game(int level);
  void ActionBackHome(int level);
  void ActionShowHint(int level);
  void ActionSkipLevel(int level);
  void ActionLogin();
  void CheckNetwork(bool isNetwork);
  void ActionUpdateNewVersion(std::string_view version);
  void ActionReconnectNetwork();
  void ActionRateUs(int level);
  void ad_banner_collap_show();
  void ad_banner_show(std::string_view netAds);
  void ad_inter_show(std::string_view netAds);
  void ad_open_show();
  void ad_reward_show(std::string_view netAds);
  void ad_native_show();
  void ad_native_show_failed();
  void RevenueReward(std::string_view NetworkName, std::string_view AdUnitIdentifier, std::string_view Revenue,
                     std::string_view Placement, std::string_view AdFormat);
  void RevenueDefault(std::string_view networkName, std::string_view adUnitIdentifier, std::string_view adFormat,
                      double revenue);

  // Makes the records a level sends ahead of its play (its start, an ad or two, its outcome, a replay), so that
  // the frame that decides the level sends its event without allocating. For a level's start.
  void PrepareLevelRecords();

  // Sets the analytics user property `name` to the decimal text of `data`.
  void UserProperties(const std::string& name, int data);

  // The line both this and FBS log when the dependency check does not answer Available.
  static std::string UnresolvedDependenciesLine(DependencyStatus status);

 private:
  static Task<> SetUp(Ref<TrackingManager> self);
  static Task<> CheckDependencies(Ref<TrackingManager> self);
  static Task<> TimeCounter(Ref<TrackingManager> self);
  void OnDependenciesChecked(DependencyStatus status);
  Routine IECheckUserData();
  Routine IERetryInit();
  void Fire(std::string_view event, std::vector<AnalyticsParameter> parameters = {});
  void FireLevel(std::string_view event, int level);

  // The one parameter of every level event, its text rewritten for each.
  std::vector<AnalyticsParameter> levelParameters_{AnalyticsParameter::Text("level", "")};
};

}  // namespace ink
