#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class AdsController;

// Global settings of the game, tuned by the remote configuration.
class GameManager : public Behaviour {
 public:
  Ref<AdsController> adsController;
  bool isAdsAvailable = true;
  std::vector<int> _numberShowInterAds = DefaultInterSchedule();
  std::vector<int> _numberShowBannerCollapAds = DefaultBannerSchedule();
  int _rangeShowInterWhenPlayAgain = 2;
  int _rangeShowBannerCollapAds = 1;
  int typeBannerAds = 0;
  int typeInterAds = 0;
  int typeRewardAds = 0;
  bool isGetDataConfigFromRemote = false;
  std::string currentVersionApp;
  std::string newVersionApp;
  int typeShowAdsWhenPlayInPopupLevelMenu = 0;
  bool isPlaySoundDogCry = false;
  bool adsOpenWhenClickAds = true;

  static GameManager* Instance();

  void OnCreate() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;

  // 1, then every number from 3 to 89, then 92, 95, 98, 101.
  static std::vector<int> DefaultInterSchedule();
  // 2 + 3k for k = 0 ... 33.
  static std::vector<int> DefaultBannerSchedule();

 private:
  static inline Ref<GameManager> instance_;
};

}  // namespace ink
