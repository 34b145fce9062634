#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "pool/SingleInstance.h"
#include "progress/LevelAssetData.h"
#include "progress/LevelDetailAssetData.h"

namespace ink {

// Decides which level is played, counts starts and replays, places ads around them, loads level scenes and
// records finished levels.
class LevelManager : public Behaviour {
 public:
  LevelAssetData levelAssetData;
  LevelDetailAssetData levelDetailAssetData;
  int levelUser = 1;
  int levelMapCurrent = 1;
  int numberPlayGame = 0;
  int numberPlayAgain = 0;
  std::vector<int> numberShowInterAds;
  int rangeShowInterWhenPlayAgain = 2;
  int rangeShowBannerCollapAds = 1;
  // Raised once a level started from the level menu has finished loading, so that the menu can close over it.
  Event<> onLevelFromMenuLoaded;

  LevelManager();
  static LevelManager* GetInstance();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void ActionStartGame(bool isSkipLevel);
  void ActionStartGameInPopupLevel(int level);
  void ActionPlayAgain();
  void ActionSkipLevel();
  void DoneLevel(int level, int _starCollect);
  void CheckLevel();
  void ShowBannerCollapAds();
  // The interstitial schedule and the two periods, from the global settings: on the first frame, and again each
  // time remote values reach them (the global settings announce it).
  void CopyAdSchedules();

  // Whether the level scene now loading or playing came from a replay (after a loss, or play again) rather than
  // from a start of play.
  bool IsReplaying() const { return replaying_; }

  // A count qualifies when it leaves no remainder; period 0 admits only 0, a negative period acts as its size.
  static bool IsMultiple(int count, int period);

 private:
  Routine IELoadSceneWithActionClosePopupLevel(std::string nameScene);
  Routine IELoadSceneWithActionPlayAgain();
  Task<> CheckNetWork();
  // "Level", brought into the level list (and stored so) when a damaged save holds a number outside it.
  int ReadStoredLevel();
  void StopSfx();
  void LoadReplay();

  bool isNetwork = false;
  bool replaying_ = false;
  static inline SingleInstance<LevelManager> instance_;
};

}  // namespace ink
