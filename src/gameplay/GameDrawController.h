#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace ink {

class BoxController;
class DangerBallController;
class DogController;
class Enemy;
class EnemySpawner;
class LevelTeaching;
class LinesDrawer;
class RectLayout;
class SceneObject;
class UiButton;
class UiImage;
class UiSlider;
class UiText;

// The controller of one level scene: set-up, the countdown that decides the play once, and the level's buttons.
class GameDrawController : public Behaviour {
 public:
  // Its set-up must be done before the line drawer's first frame reads it.
  static constexpr int kExecutionOrder = -100;

  std::vector<Ref<Enemy>> _enemies;
  std::vector<Ref<EnemySpawner>> enemySpawners;
  int time = 8;
  Ref<UiText> countTimeText;
  int max3Star = 45;
  Ref<UiImage> _3Star;
  int max2Star = 20;
  Ref<UiImage> _2Star;
  Ref<SceneObject> tickLoss;
  Ref<SceneObject> tickWin;
  Ref<RectLayout> pilotMax2Star;
  Ref<RectLayout> pilotMax3Star;
  int countDrawLineMax = 1;
  int countDrawPointsMax = 100;
  std::vector<Ref<DogController>> dogs;
  std::vector<Ref<DangerBallController>> listDangerBallControllers;
  std::vector<Ref<BoxController>> listBox;
  Ref<SceneObject> turtorial;
  Ref<UiButton> btnHint;
  Ref<UiText> textLevelUI;
  Ref<SceneObject> bgCountLine;
  Ref<UiSlider> sliderProcess;
  bool isWin = false;
  bool isLoss = false;
  bool isNetwork = false;
  int starCollect = 3;
  Ref<SceneObject> imgCountLine;
  Ref<UiText> textCountLine;
  Ref<LinesDrawer> linesDrawer;
  Ref<LevelTeaching> teaching;
  int numberEnemies = 2;
  int levelMapCurrent = 1;

  // The level knows nothing of the screens drawn over it; whoever shows them listens here.
  // Announced during set-up, right after the native overlay is reloaded: what is drawn over every scene takes
  // this scene's camera.
  Event<> onLevelSetUp;
  // Announced 1.5 s after a win, once the bees are paused and the effects stopped: the win popup is due.
  Event<> onWinPopupDue;

  static GameDrawController* GetInstance();

  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

  void InitLevel();
  void CheckCountLine(int count);
  void ChangeSliderProcess(int countPoint);
  void ResetSlideProcess();
  void HideStar(int star);
  void SetStarCollect(int star);
  void SetLossStatus();
  // A stroke kept one more point: it costs a point of ink, and when it crossed a star's threshold (starLost 3
  // or 2) that star goes out. The stars of the play only ever fall, whichever stroke crosses what.
  void PointDrawn(int starLost);
  void InitDogEndDraw();
  void StartSpawnBee();
  void StartCountTime();
  Routine CheckStatus();
  void AddEnemyIntoList(const std::vector<Ref<Enemy>>& enemies);
  void PauseBee();
  DogController* GetDogRandom();
  void ActionShowHint();
  void ActionPlayAgain();
  void ActionBackHome();
  Task<> CheckNetWork();

  // The outcome once the countdown has taken it (for tools that play a level headless).
  bool IsPlayOver() const { return playOver_; }

  // Whoever opens the win popup hands it over here; while it shows, the strokes may not be taken back.
  void SetWinPopup(SceneObject& popup);
  bool IsWinPopupShowing() const { return static_cast<bool>(winPopup_); }

 private:
  void ShowTime();
  bool IsFirstAttempt() const;
  void PrepareForPlay();
  bool playOver_ = false;
  Ref<SceneObject> winPopup_;  // reads empty once the popup is gone
  static inline Ref<GameDrawController> _instance;
};

}  // namespace ink
