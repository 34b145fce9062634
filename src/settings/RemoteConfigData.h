#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "pool/SingleInstance.h"
#include "settings/AdsAvailable.h"

namespace ink {

class GameManager;

// Fetches the remote configuration and applies its values to the GameManager and to two stored keys. Every
// instance fetches once when created, a duplicate too (it removes itself at the end of that frame, but what it
// fetched is still applied).
class RemoteConfigData : public Behaviour {
 public:
  std::optional<AdsAvailable> adsAvailable;  // the last record read; none before the first application
  bool isShowNativeAds = false;

  // The live instance, or nullptr.
  static RemoteConfigData* Instance();

  void OnCreate() override;
  void OnDestroy() override;

  // Each starts a fetch chain and returns it; the chain ends after the application or its failure line.
  Task<> CheckRemoteConfigValues();
  Task<> CheckRemoteConfigValuesAgain();
  // The network popup's recovery, for a first fetch that found no network.
  void FetchAgainWhenHaveNetwork();

  // Applies the active values in their fixed order, stopping at the first one that cannot be converted. The last
  // step of every fetch chain; `self` may be empty (a duplicate already gone, or a tool with no instance).
  static void ApplyRemoteValues(Ref<RemoteConfigData> self);

 private:
  // The values from "chooseTypeBannerAds" on, into the GameManager.
  static void ApplyToGameManager(GameManager& gm, const std::optional<AdsAvailable>& record,
                                 std::string_view adsAvailableText);
  // A chain belongs to no object: its instance may be gone (a duplicate) by the time the values arrive.
  static Task<> FetchChain(Ref<RemoteConfigData> self, bool again);
  static Task<> FetchComplete(Ref<RemoteConfigData> self, bool finished);
  static Task<> FetchCompleteAgain(Ref<RemoteConfigData> self, bool finished);
  static Task<> HandleFetch(Ref<RemoteConfigData> self, bool finished, std::string_view handlerName);

  static inline SingleInstance<RemoteConfigData> instance_;
};

}  // namespace ink
