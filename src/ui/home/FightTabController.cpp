/*
 * Prepares the bar's canvas when a scene starts and turns button presses into scene loads, popups
 * or a game start. The popup and level managers are looked up at each press: without a popup
 * controller the press does nothing, without a level manager it logs an error.
 */
#include "ui/home/FightTabController.h"

#include "ads/AdsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "progress/LevelManager.h"
#include "ui/home/HomeScene.h"
#include "ui/home/PopupSettingHome.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupLevelMenu.h"

namespace ink {

void FightTabController::OnStart() {
  // Comes before the canvas check, so the banner is requested even where the bar has no canvas.
  if (AdsController* ads = AdsController::Current()) ads->LoadBannerAd();
  Canvas* canvas = canvasGamePlay.Get();
  if (!canvas) {
    Log::Warning("FightTabController on '" + Owner().Name() + "': no canvas for the bar");
    return;
  }
  Camera* camera = Camera::Main();
  // Without a main camera the canvas falls back to overlay mode, which needs none.
  canvas->worldCamera = camera ? &camera->Owner() : nullptr;
  canvas->renderMode = camera ? CanvasRenderMode::ScreenSpaceCamera : CanvasRenderMode::ScreenSpaceOverlay;
  if (Engine::Instance().Scenes().ActiveSceneName() != HomeScene::kName) canvas->sortingLayer = Canvas::kUiSortingLayer;
}

void FightTabController::VisitRefs(RefVisitor& refs) { refs(canvasGamePlay); }

void FightTabController::ActionNextLevel(const std::string& nameScene) {
  Engine::Instance().Scenes().LoadScene(nameScene);
}

void FightTabController::ActionPlayAgain() {
  SceneManager& scenes = Engine::Instance().Scenes();
  // Loading the active scene by its own build index starts it afresh.
  scenes.LoadScene(scenes.ActiveSceneBuildIndex());
}

void FightTabController::ActionSettingHome() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ShowPopup<PopupSettingHome>();
}

void FightTabController::ActionLevelMenu() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ShowPopup<PopupLevelMenu>();
}

void FightTabController::ActionStartGame() {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionStartGame(false);
  else Log::Error("FightTabController: no level manager to start the game");
}

}  // namespace ink
