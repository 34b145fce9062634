/*
 * Picks the level to play, places ads on the way into it and keeps the stored progress in step. A
 * start of play runs CheckLevel, which moves the stored level past finished rows, then loads the
 * scene directly or from an ad's callback; menu starts and replays load through a routine.
 * DoneLevel marks a row and saves the record, and the next CheckLevel relies on that mark. Start
 * and replay counters, compared with schedules copied from the global settings, decide when ads
 * appear. The level list must be loaded before OnStart, which overlays progress on it.
 */
#include "progress/LevelManager.h"

#include <algorithm>
#include <cstdlib>

#include "ads/AdsController.h"
#include "analytics/TrackingManager.h"
#include "audio/SoundManager.h"
#include "net/NetworkUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "settings/GameManager.h"
#include "settings/StoredKeys.h"

namespace ink {

namespace {
// When this is false, a menu start in rewarded mode loads without an ad, while a skip does
// nothing.
bool RewardedReady(AdsController* ads) { return ads && ads->rewardedAd && ads->rewardedAd->CanShowAd(); }
}  // namespace

LevelManager::LevelManager() : numberShowInterAds(GameManager::DefaultInterSchedule()) {}

LevelManager* LevelManager::GetInstance() { return instance_.Get(); }

// With period -3, counts 0, 3 and 6 qualify. Period 0 is handled apart because a remainder by 0 is
// undefined.
bool LevelManager::IsMultiple(int count, int period) {
  if (period == 0) return count == 0;
  return count % std::abs(period) == 0;
}

void LevelManager::OnCreate() { instance_.Take(*this, DuplicateRule::MarkThenDestroyAtOnce); }

void LevelManager::OnDestroy() { instance_.Release(*this); }

void LevelManager::OnStart() {
  numberPlayGame = 0;
  CopyAdSchedules();
  // These copies come before any fetch can answer: what the remote configuration brings the global settings later,
  // also when a later value stopped its application, must reach them too.
  if (GameManager* gm = GameManager::GetInstance())
    gm->onRemoteValuesApplied.AddListener(this, [this] { CopyAdSchedules(); });
  if (TrackingManager* t = TrackingManager::instance.Get()) t->ActionLogin();
  levelUser = ReadStoredLevel();
  levelAssetData.GetLevelDataFromPlayerPref();
  CheckNetWork();
}

Task<> LevelManager::CheckNetWork() {
  // The manager may be destroyed during either wait, so it is looked up again after each one.
  Ref<LevelManager> self = this;
  bool online = co_await NetworkUtil::GetInternetStatus();
  if (LevelManager* m = self.Get()) m->isNetwork = online;
  co_await Delay(5000);
  if (LevelManager* m = self.Get())
    if (TrackingManager* t = TrackingManager::instance.Get()) t->CheckNetwork(m->isNetwork);
}

int LevelManager::ReadStoredLevel() {
  const int stored = KeyValueStore::GetInt(StoredKeys::level, 1);
  const int lastLevel = static_cast<int>(levelAssetData.levelDataModel.levelDatas.size());
  // An empty list has to leave before the clamp, whose upper bound of 0 would lie below its lower
  // bound of 1. With 100 rows, a stored 250 becomes 100 and a stored -4 becomes 1.
  if (lastLevel == 0 || (stored >= 1 && stored <= lastLevel)) return stored;
  // A damaged or hand-edited save names no row; left as it is, every start of play would find nothing to load.
  const int repaired = std::clamp(stored, 1, lastLevel);
  Log::Warning("LevelManager: stored \"Level\" " + std::to_string(stored) + " is outside levels 1 to " +
               std::to_string(lastLevel) + "; stored " + std::to_string(repaired) + " instead");
  KeyValueStore::SetInt(StoredKeys::level, repaired);
  return repaired;
}

void LevelManager::CheckLevel() {
  levelUser = ReadStoredLevel();
  const int lastLevel = static_cast<int>(levelAssetData.levelDataModel.levelDatas.size());
  if (levelUser == lastLevel) {
    levelUser = 1;
    return;
  }
  // Stops at the last level: once every later level is finished, the last one is played again, so "Level"
  // always names a row.
  while (levelUser < lastLevel) {
    // With "Level" at 3, rows 3 and 4 done and row 5 not, this stores 4, then 5, and stops there.
    const LevelData* row = levelAssetData.GetLevelDataFromModel(levelUser);
    if (!row || !row->isDoneGame) break;
    ++levelUser;
    KeyValueStore::SetInt(StoredKeys::level, levelUser);
  }
}

void LevelManager::ActionStartGame(bool isSkipLevel) {
  replaying_ = false;
  ++numberPlayGame;
  numberPlayAgain = 0;
  CheckLevel();
  // Read again from the store, because CheckLevel leaves levelUser at 1 when the stored level is
  // the last. With 100 rows and 100 stored, level 100 is the one loaded.
  levelUser = levelMapCurrent = ReadStoredLevel();
  const LevelData* row = levelAssetData.GetLevelDataFromModel(levelMapCurrent);
  if (TrackingManager* t = TrackingManager::instance.Get()) t->LevelStart(levelMapCurrent);
  if (!row) {
    Log::Error("LevelManager: no level row for level " + std::to_string(levelMapCurrent));
    return;
  }
  const std::string scene = row->nameScene;
  // The schedule lists start numbers: if it holds 3, the third start since OnStart asks for an
  // interstitial. A skip is exempt, as it comes straight from a rewarded ad.
  const bool interFirst = !isSkipLevel && std::find(numberShowInterAds.begin(), numberShowInterAds.end(),
                                                    numberPlayGame) != numberShowInterAds.end();
  if (interFirst) {
    if (AdsController* ads = AdsController::Current()) {
      ads->ShowInterstitialAd([scene] { Engine::Instance().Scenes().LoadScene(scene); });
      return;
    }
  }
  Engine::Instance().Scenes().LoadScene(scene);
}

void LevelManager::ActionStartGameInPopupLevel(int level) {
  replaying_ = false;
  levelMapCurrent = level;
  ++numberPlayGame;
  const LevelData* row = levelAssetData.GetLevelDataFromModel(level);
  if (TrackingManager* t = TrackingManager::instance.Get()) t->LevelStartInPopupLevel(level);
  if (!row) {
    Log::Error("LevelManager: no level row for level " + std::to_string(level));
    return;
  }
  const std::string scene = row->nameScene;
  Ref<LevelManager> self = this;
  // The load may run after the manager is gone, so it holds a Ref and its own copy of the scene
  // name.
  auto load = [self, scene] {
    if (LevelManager* m = self.Get()) m->StartRoutine(m->IELoadSceneWithActionClosePopupLevel(scene));
  };
  GameManager* gm = GameManager::GetInstance();
  const int mode = gm ? gm->typeShowAdsWhenPlayInPopupLevelMenu : 0;
  AdsController* ads = AdsController::Current();
  // Any mode but the rewarded one takes the default way: an operator's odd value must not leave the level
  // menu's buttons starting nothing.
  if (mode == 1) {
    if (RewardedReady(ads)) ads->ShowRewardAd(load);
    else load();
  } else {
    if (ads) ads->ShowInterstitialAd(load);
    else load();
  }
}

Routine LevelManager::IELoadSceneWithActionClosePopupLevel(std::string nameScene) {
  auto operation = Engine::Instance().Scenes().LoadSceneAsync(nameScene);
  if (!operation) co_return;
  while (!operation->IsDone()) co_await NextFrame{};
  onLevelFromMenuLoaded.Invoke();
}

void LevelManager::StopSfx() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSFX();
}

void LevelManager::LoadReplay() {
  // Set before the load begins, so the scene coming up can already ask IsReplaying.
  replaying_ = true;
  StopSfx();
  StartRoutine(IELoadSceneWithActionPlayAgain());
}

void LevelManager::ActionPlayAgain() {
  ++numberPlayAgain;
  if (TrackingManager* t = TrackingManager::instance.Get()) t->ActionPlayAgain(levelMapCurrent);
  if (!IsMultiple(numberPlayAgain, rangeShowInterWhenPlayAgain)) {
    LoadReplay();
    return;
  }
  Log::Info("Show Inter Ads");
  Ref<LevelManager> self = this;
  auto replay = [self] {
    if (LevelManager* m = self.Get()) m->LoadReplay();
  };
  if (AdsController* ads = AdsController::Current()) ads->ShowInterstitialAd(replay);
  else replay();
}

Routine LevelManager::IELoadSceneWithActionPlayAgain() {
  auto& scenes = Engine::Instance().Scenes();
  auto operation = scenes.LoadSceneAsync(scenes.ActiveSceneBuildIndex());
  if (!operation) co_return;
  while (!operation->IsDone()) co_await NextFrame{};
}

void LevelManager::ActionSkipLevel() {
  AdsController* ads = AdsController::Current();
  if (!RewardedReady(ads)) return;
  Ref<LevelManager> self = this;
  ads->ShowRewardAd([self] {
    LevelManager* m = self.Get();
    if (!m) return;
    if (TrackingManager* t = TrackingManager::instance.Get()) t->ActionSkipLevel(m->levelMapCurrent);
    m->StopSfx();
    // Must precede the start below, since CheckLevel moves on only from rows marked done. Skipping
    // level 7 with 7 stored marks it, unlocks 8 and, if 8 is unfinished, starts 8.
    m->DoneLevel(m->levelMapCurrent, 1);
    m->ActionStartGame(true);
  });
}

void LevelManager::DoneLevel(int level, int _starCollect) {
  if (LevelData* row = levelAssetData.GetLevelDataFromModel(level)) {
    row->isDoneGame = true;
    row->starCollect = _starCollect;
  }
  // The last level has no successor: with 100 rows, finishing 99 unlocks 100, and finishing 100
  // unlocks nothing.
  if (static_cast<int>(levelAssetData.levelDataModel.levelDatas.size()) >= level + 1)
    if (LevelData* next = levelAssetData.GetLevelDataFromModel(level + 1)) next->isUnlock = true;
  levelAssetData.SaveNewLevelDataIntoPlayerPref();
}

void LevelManager::CopyAdSchedules() {
  GameManager* gm = GameManager::GetInstance();
  // Without global settings the present values stay, at first the constructor's schedule and the
  // header's periods.
  if (!gm) return;
  numberShowInterAds = gm->_numberShowInterAds;
  rangeShowInterWhenPlayAgain = gm->_rangeShowInterWhenPlayAgain;
  rangeShowBannerCollapAds = gm->_rangeShowBannerCollapAds;
}

void LevelManager::ShowBannerCollapAds() {
  AdsController* ads = AdsController::Current();
  if (!ads) return;
  // Starts and replays count together: with period 3, two starts followed by one replay qualify.
  if (!IsMultiple(numberPlayGame + numberPlayAgain, rangeShowBannerCollapAds)) ads->LoadBannerAd();
  else ads->StartRoutine(ads->IELoadBanner(0.1f));
}

}  // namespace ink
