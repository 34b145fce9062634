#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "pool/SingleInstance.h"

namespace ink {

class AdmobConsentController;
class AdmobController;
class AdsController;
class SceneObject;

// Global settings of the game: compiled-in values that the remote configuration overwrites once it arrives.
//
// The Set* operations that parse a text answer false and change nothing when the text is not usable, so the
// remote application can stop at the value that failed.
class GameManager : public Behaviour {
 public:
  Ref<AdsController> adsController;
  Ref<AdmobController> admobController;                // "Admob" start-up: opens the privacy options form
  Ref<AdmobConsentController> admobConsentController;  // "Admob" consent: form required, consent reset
  bool isAdsAvailable = true;
  std::vector<int> _numberShowInterAds = DefaultInterSchedule();         // level-start counts before an interstitial
  std::vector<int> _numberShowBannerCollapAds = DefaultBannerSchedule();
  int _rangeShowInterWhenPlayAgain = 2;  // every how many replays an interstitial runs
  int _rangeShowBannerCollapAds = 1;     // every how many plays the collapsible banner replaces the banner
  int typeBannerAds = 0;
  int typeInterAds = 0;
  int typeRewardAds = 0;
  bool isGetDataConfigFromRemote = false;  // a remote application ran to its end; never reset
  std::string currentVersionApp;           // empty until the first active frame
  std::string newVersionApp;               // empty until named remotely
  int typeShowAdsWhenPlayInPopupLevelMenu = 0;  // 0 interstitial, 1 rewarded ad when one is ready
  bool isPlaySoundDogCry = false;
  bool adsOpenWhenClickAds = true;
  Ref<SceneObject> inGameDebugWindow;  // the debug console's window, inactive until opened
  Ref<SceneObject> inGameDebugPopup;   // the debug console's popup, inactive until opened
  // Raised each time remote values have reached these settings, also when a later value stopped the application,
  // for those that keep copies of them.
  Event<> onRemoteValuesApplied;

  // The live instance, or nullptr before it exists.
  static GameManager* GetInstance();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& refs) override;

  void SetStatusAds(bool adsAvailable);
  bool SetDataTypeRequireNetwork(std::string_view text);
  bool SetRangeShowRequireNetwork(std::string_view text);
  bool SetDataRangeShowInterWhenPlayAgain(std::string_view text);
  bool SetDataRangeShowBannerCollapAds(std::string_view text);
  // Parsed in this order; a failure leaves the ones before it set.
  bool SetDataTypeAds(std::string_view dataBannerConfig, std::string_view dataInterConfig,
                      std::string_view dataRewardConfig);
  // Comma-separated whole numbers; an empty piece is a failure.
  bool SetDataInterConfig(std::string_view text);
  bool SetSoundDogCry(std::string_view text);
  void SetNewVersionApp(std::string_view text);
  // True when the installed app counts as up to date. A comparison that cannot be made offers no update either.
  bool IsNewVersion() const;
  void ActionOpenDebug();
  bool SetTypeAdsWhenPlayInPopupLevelMenu(std::string_view text);
  void SetStatusAdsOpenWhenClickAds(std::string_view text);

  // Installed against remote version: true up to date, false an update exists, empty when a part that must be
  // compared is not a whole number. Anything but three dot-separated parts on either side counts as up to date.
  static std::optional<bool> CompareVersions(std::string_view installed, std::string_view remote);

  // 1, then every number from 3 to 89, then 92, 95, 98, 101.
  static std::vector<int> DefaultInterSchedule();
  // 2 + 3k for k = 0 ... 33.
  static std::vector<int> DefaultBannerSchedule();

 private:
  static inline SingleInstance<GameManager> instance_;
};

}  // namespace ink
