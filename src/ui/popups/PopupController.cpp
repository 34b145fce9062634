/*
 * Clones popup templates on request and keeps references to the clones in `listPopupShowings`. A
 * popup ends by calling ClosePopup and destroying its own object, so the list is never told of a
 * close: its entry simply reads empty afterwards. OnUpdate therefore works out from the list,
 * frame by frame, whether the canvas takes the input, while the dim and the native ad are switched
 * directly by Open and ClosePopup.
 */
#include "ui/popups/PopupController.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "settings/GameManager.h"
#include "ui/popups/PopupLevelMenu.h"
#include "ui/popups/PopupUpdateNewVersion.h"

namespace ink {

PopupController* PopupController::GetInstance() { return instance_.Get(); }

void PopupController::OnCreate() { instance_.Take(*this, DuplicateRule::MarkThenDestroyAtOnce); }

void PopupController::OnStart() { StartRoutine(IECheckNewVersion()); }

void PopupController::OnUpdate() { BlockInputBelow(AnyPopupOpen()); }

void PopupController::OnDestroy() { instance_.Release(*this); }

void PopupController::VisitRefs(RefVisitor& refs) { refs(transPopup, listPopup, bgPopup, canvasPopupController); }

SceneObject* PopupController::Open(const SceneObject& tmpl) {
  if (UiImage* bg = bgPopup.Get()) bg->SetEnabled(true);
  if (AdsController* ads = AdsController::Current()) ads->ShowNativeAdOverlay();
  SceneObject* parent = transPopup.Get();
  if (!parent) {
    Log::Error("PopupController: no parent for popups; '" + tmpl.Name() + "' is made under the manager itself");
    parent = &Owner();
  }
  // OnUpdate would set this too, but only on its next run; until then a press could still reach
  // what lies below.
  BlockInputBelow(true);
  SceneObject* popup = Engine::Instance().Instantiate(tmpl, &parent->transform());
  if (!popup) return nullptr;
  // Entries of popups gone long ago would only pile up; the check skips them either way.
  std::erase_if(listPopupShowings, [](const Ref<SceneObject>& entry) { return entry.IsEmpty(); });
  listPopupShowings.push_back(popup);
  return popup;
}

void PopupController::NoTemplate() {
  // Dimming the screen for a popup that cannot come would leave the player behind a dark, unclickable screen.
  Log::Error("PopupController: no popup template carries the popup asked for; nothing is shown");
}

// With two popups open, the first one to close already clears the dim, while the input block stays
// until the list holds no live entry. On the home scene the native ad is left as it is.
void PopupController::ClosePopup() {
  if (UiImage* bg = bgPopup.Get()) bg->SetEnabled(false);
  if (Engine::Instance().Scenes().ActiveSceneName() != "HomeScene")
    if (AdsController* ads = AdsController::Current()) ads->HideAndReloadNativeAdOverlay();
}

void PopupController::ClosePopupLevel() {
  if (PopupLevelMenu* menu = Owner().GetComponentInChildren<PopupLevelMenu>()) menu->ActionClose();
}

bool PopupController::StartWaitingForNetwork() {
  // The first caller gets true and with it the duty to end in StopWaitingForNetwork; until then
  // further callers get false.
  if (waitingForNetwork_) return false;
  waitingForNetwork_ = true;
  return true;
}

void PopupController::GetMainCameraOnScene() {
  Canvas* canvas = canvasPopupController.Get();
  if (!canvas) return;
  // Screen-space camera mode needs a camera to draw with, so a scene without a main camera gets
  // the overlay mode instead.
  Camera* camera = Camera::Main();
  canvas->worldCamera = camera ? &camera->Owner() : nullptr;
  canvas->renderMode = camera ? CanvasRenderMode::ScreenSpaceCamera : CanvasRenderMode::ScreenSpaceOverlay;
}

bool PopupController::AnyPopupOpen() const {
  return std::any_of(listPopupShowings.begin(), listPopupShowings.end(),
                     [](const Ref<SceneObject>& entry) { return !entry.IsEmpty(); });
}

void PopupController::BlockInputBelow(bool block) {
  if (Canvas* canvas = canvasPopupController.Get()) canvas->blocksInputBelow = block;
}

Routine PopupController::IECheckNewVersion() {
  co_await WaitForSeconds(kNewVersionCheckDelay);
  GameManager* settings = GameManager::GetInstance();
  // Looked at once only: a remote configuration that arrives after the delay brings no offer in
  // this run.
  if (settings && !settings->IsNewVersion() && settings->isGetDataConfigFromRemote)
    ShowPopup<PopupUpdateNewVersion>();
}

}  // namespace ink
