/*
 * Runs one level from its set-up to its outcome. OnStart calls InitLevel, which resets the flags,
 * takes over the level's tuning and prepares the HUD; PointDrawn then keeps the bar and the stars
 * up to date, and InitDogEndDraw, StartSpawnBee and StartCountTime set the bodies, the bees and
 * the countdown going. Dogs, balls and bees record a loss by setting isLoss, and CheckStatus turns
 * that flag, or the end of the countdown, into the outcome.
 */
#include "gameplay/GameDrawController.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "analytics/TrackingManager.h"
#include "audio/SoundManager.h"
#include "gameplay/BoxController.h"
#include "gameplay/DangerBallController.h"
#include "gameplay/DogController.h"
#include "gameplay/Enemy.h"
#include "gameplay/EnemySpawner.h"
#include "gameplay/LevelTeaching.h"
#include "net/NetworkUtil.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDetailAssetData.h"
#include "progress/LevelManager.h"
#include "progress/UserDataManager.h"

namespace ink {

namespace {
constexpr Color kLostStar{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

GameDrawController* GameDrawController::GetInstance() { return _instance.Get(); }

// The first controller enabled keeps the place until it is destroyed, and OnDestroy clears it only
// for the one that holds it.
void GameDrawController::OnEnable() {
  if (!_instance) _instance = this;
}

void GameDrawController::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void GameDrawController::OnStart() { InitLevel(); }

void GameDrawController::InitLevel() {
  // Not awaited: the set-up goes on while the check may still be running, and isNetwork is filled
  // in when the answer arrives.
  CheckNetWork();
  if (AdsController* ads = AdsController::Current()) ads->HideAndReloadNativeAdOverlay();
  onLevelSetUp.Invoke();
  LevelManager* levels = LevelManager::GetInstance();
  if (levels) levels->ShowBannerCollapAds();

  time = 8;
  ShowTime();
  if (levels) levelMapCurrent = levels->levelMapCurrent;

  // Without a tuning row the values already in the fields stay. They have to be settled here,
  // before the reserves, the line counter and the bar marks below make use of them.
  if (levels) {
    if (const LevelDetailData* tuning = levels->levelDetailAssetData.GetLevelDetailDataFromModel(levelMapCurrent)) {
      countDrawLineMax = tuning->countDrawLineMax;
      countDrawPointsMax = tuning->countDrawPointsMax;
      max3Star = tuning->max3Star;
      max2Star = tuning->max2Star;
      numberEnemies = tuning->countEnemyEachHold;
    }
  }

  // Room for every bee the hives release, made now rather than in the frames they fly out in.
  const size_t beesPerHive = static_cast<size_t>(std::max(numberEnemies, 0));
  _enemies.reserve(enemySpawners.size() * beesPerHive);
  for (auto& spawner : enemySpawners)
    if (EnemySpawner* hive = spawner.Get()) hive->enemies.reserve(beesPerHive);

  isWin = false;
  isLoss = false;
  if (SceneObject* o = tickLoss.Get()) o->SetActive(false);
  if (SceneObject* o = tickWin.Get()) o->SetActive(false);
  if (SceneObject* o = turtorial.Get()) o->SetActive(false);
  if (UiText* t = textLevelUI.Get()) t->text = "Level " + std::to_string(levelMapCurrent);
  CheckCountLine(countDrawLineMax);
  if (LevelTeaching* t = teaching.Get()) t->Begin(IsFirstAttempt());
  PrepareForPlay();

  // The product in integers, the division in single precision, as the bar's marks have always been placed.
  auto markX = [this](int max) { return static_cast<float>(max * 150) / static_cast<float>(countDrawPointsMax) - 75.0f; };
  // The marks run over a width of 150 centred on 0: with 300 points in all, a threshold of 200
  // gives 200 * 150 / 300 - 75 = 25.
  if (RectLayout* mark = pilotMax2Star.Get()) mark->transform().SetLocalPosition({markX(max2Star), 0.0f});
  if (RectLayout* mark = pilotMax3Star.Get()) mark->transform().SetLocalPosition({markX(max3Star), 0.0f});
}

void GameDrawController::PrepareForPlay() {
  // The records the outcome will send, made now rather than in the frame that decides.
  if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->PrepareLevelRecords();
}

bool GameDrawController::IsFirstAttempt() const {
  // A play again in the same visit, or a level already won, has had its teaching.
  const LevelManager* levels = LevelManager::GetInstance();
  if (!levels) return true;
  // A level without a row counts as not yet won, so its teaching is shown unless this is a replay.
  const LevelData* row = levels->levelAssetData.GetLevelDataFromModel(levelMapCurrent);
  return !levels->IsReplaying() && !(row && row->isDoneGame);
}

void GameDrawController::ShowTime() {
  if (UiText* t = countTimeText.Get()) t->text = std::to_string(time) + "s";
}

void GameDrawController::CheckCountLine(int count) {
  SceneObject* img = imgCountLine.Get();
  UiText* text = textCountLine.Get();
  // A level of a single line shows no counter, so the panel is switched on only for two lines or
  // more.
  if (countDrawLineMax < 2 || !img || !text) return;
  img->SetActive(true);
  text->text = "LINES: " + std::to_string(count);
  if (SceneObject* bg = bgCountLine.Get()) bg->SetActive(true);
}

// Takes off the points' share of the whole: with a maximum of 300, one point lowers the slider by
// 1/300 from the 1 that ResetSlideProcess sets.
void GameDrawController::ChangeSliderProcess(int countPoint) {
  if (UiSlider* s = sliderProcess.Get())
    s->SetValue(s->Value() - static_cast<float>(countPoint) / static_cast<float>(countDrawPointsMax));
}

void GameDrawController::ResetSlideProcess() {
  if (UiSlider* s = sliderProcess.Get()) s->SetValue(1.0f);
}

void GameDrawController::HideStar(int star) {
  if (star == 3) {
    if (UiImage* i = _3Star.Get()) i->color = kLostStar;
  } else if (star == 2) {
    if (UiImage* i = _2Star.Get()) i->color = kLostStar;
  }
}

void GameDrawController::SetStarCollect(int star) { starCollect = star; }

void GameDrawController::SetLossStatus() { isLoss = true; }

void GameDrawController::PointDrawn(int starLost) {
  // A later stroke that crosses only the 3-star threshold must not give back the star the HUD already shows as
  // lost, nor the win store more than the player saw.
  if (starLost == 2 || starLost == 3) {
    HideStar(starLost);
    // Losing star 2 caps starCollect at 1 and losing star 3 caps it at 2; with 1 already held, a
    // later 3 gives min(1, 2) = 1.
    starCollect = std::min(starCollect, starLost - 1);
  }
  ChangeSliderProcess(1);
}

void GameDrawController::InitDogEndDraw() {
  for (auto& dog : dogs)
    if (DogController* d = dog.Get()) d->ActiveRigidbody();
  for (auto& ball : listDangerBallControllers)
    if (DangerBallController* b = ball.Get()) b->ActiveRigibody();
  for (auto& box : listBox)
    if (BoxController* b = box.Get()) b->ActiveRigibody();
}

void GameDrawController::StartSpawnBee() {
  for (auto& spawner : enemySpawners) {
    if (EnemySpawner* hive = spawner.Get()) {
      // The count must be in place before the routine runs, since SpawnWithDelay ends at once when
      // it is zero or less.
      hive->numberEnemies = numberEnemies;
      hive->StartRoutine(hive->SpawnWithDelay());
    }
  }
}

void GameDrawController::StartCountTime() { StartRoutine(CheckStatus()); }

Routine GameDrawController::CheckStatus() {
  // The first check comes at once; each later one after a second of game time.
  for (;;) {
    // From a time of 8 this makes eight waits of one second. A loss is seen at the next whole
    // second, so one at 3.4 seconds ends the loop at 4.
    if (time < 1 || isWin || isLoss) break;
    co_await WaitForSeconds(1.0);
    --time;
    ShowTime();
  }
  playOver_ = true;
  if (LevelManager* levels = LevelManager::GetInstance()) levels->ShowBannerCollapAds();
  Log::Info(isNetwork ? "is network: True" : "is network: False");

  // Loss is tested before the win, so a dog lost in the last second still costs the level although
  // the time has run out.
  if (isLoss) {
    if (SceneObject* o = tickLoss.Get()) o->SetActive(true);
    if (AdsController* ads = AdsController::Current()) ads->StartRoutine(ads->IEShowNativeAdsOVerlay());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("LossGame01");
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->loss_game(levelMapCurrent);
    co_await WaitForSeconds(3.5);
    ActionPlayAgain();
    co_return;
  }

  isWin = true;
  for (auto& dog : dogs)
    if (DogController* d = dog.Get()) d->ChangeWinState();
  if (SceneObject* o = tickWin.Get()) o->SetActive(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("WinGame01");
  // The win is reported before the wait below, so it does not depend on play reaching the popup.
  if (LevelManager* levels = LevelManager::GetInstance()) levels->DoneLevel(levelMapCurrent, starCollect);
  if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->LevelComplete(levelMapCurrent);
  if (UserDataManager* user = UserDataManager::GetInstance()) user->userAssetData.userDataModels.UpdateDataUser(levelMapCurrent);
  co_await WaitForSeconds(1.5);
  PauseBee();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSFX();
  onWinPopupDue.Invoke();
}

void GameDrawController::SetWinPopup(SceneObject& popup) { winPopup_ = &popup; }

// Each hive calls this after its last bee, so _enemies holds none of a hive's bees until then.
void GameDrawController::AddEnemyIntoList(const std::vector<Ref<Enemy>>& enemies) {
  _enemies.insert(_enemies.end(), enemies.begin(), enemies.end());
}

void GameDrawController::PauseBee() {
  for (auto& enemy : _enemies) {
    Enemy* bee = enemy.Get();
    // Passes over bees whose object has gone or is switched off.
    if (bee && bee->Owner().ActiveInHierarchy()) bee->PauseAgentBee();
  }
}

DogController* GameDrawController::GetDogRandom() {
  // Callers must expect null, both from an empty list and from a dog whose object has gone.
  if (dogs.empty()) return nullptr;
  return dogs[static_cast<size_t>(Random::Range(0, static_cast<int>(dogs.size())))].Get();
}

void GameDrawController::ActionShowHint() {
  // The hint needs a network and an ad that is ready; otherwise the press does nothing. The hint
  // itself is switched on only in the reward callback.
  if (!isNetwork) return;
  AdsController* ads = AdsController::Current();
  if (!ads || !ads->rewardedAd || !ads->rewardedAd->CanShowAd()) return;
  Ref<GameDrawController> self = this;
  ads->ShowRewardAd([self] {
    // The ad may close after the level has gone.
    GameDrawController* c = self.Get();
    if (!c) return;
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ActionShowHint(c->levelMapCurrent);
    if (UiButton* b = c->btnHint.Get()) b->Owner().SetActive(false);
    if (SceneObject* t = c->turtorial.Get()) t->SetActive(true);
  });
}

void GameDrawController::ActionPlayAgain() {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionPlayAgain();
}

void GameDrawController::ActionBackHome() {
  if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ActionBackHome(levelMapCurrent);
  Engine::Instance().Scenes().LoadScene("HomeScene");
}

// The controller may be destroyed while the answer is awaited, so the result is written through a
// Ref and not through this.
Task<> GameDrawController::CheckNetWork() {
  Ref<GameDrawController> self = this;
  bool online = co_await NetworkUtil::GetInternetStatus();
  if (GameDrawController* c = self.Get()) c->isNetwork = online;
}

}  // namespace ink
