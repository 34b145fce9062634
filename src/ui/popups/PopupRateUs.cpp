/*
 * Asks the player for a rating and closes the same way whichever button is pressed. ActionRateNow
 * reports the choice, stores it and opens the store page, then falls through to ActionLater, which
 * adds the destroy step and shrinks the popup. When the animation ends, RunCloseActions runs what
 * has gathered in `mbListener`, in the order it was added. SetActionClose puts the start of the
 * next level into that same list.
 */
#include "ui/popups/PopupRateUs.h"

#include "analytics/TrackingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/StoreSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelManager.h"
#include "settings/StoredKeys.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

void PopupRateUs::VisitRefs(RefVisitor& refs) { refs(dotweenController, btnLater, btnRateNow); }

void PopupRateUs::OnEnable() {
  if (UiButton* later = btnLater.Get()) later->SetInteractable(true);
  if (UiButton* rate = btnRateNow.Get()) rate->SetInteractable(true);
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(0, TweenEase::OutBack, {});
}

// Called before the popup closes, this step stands ahead of the destroy step that ActionLater
// adds, so the next level is started first and the popup is destroyed right after. Capturing
// `this` works because RunCloseActions is reached only through a live popup.
void PopupRateUs::SetActionClose() { mbListener.push_back([this] { ActionContinueGame(); }); }

void PopupRateUs::ActionLater() {
  if (UiButton* later = btnLater.Get()) later->SetInteractable(false);
  mbListener.push_back([this] { DestoryObj(); });
  DotweenController* animator = dotweenController.Get();
  // The close steps normally hang on the animation's completion. With nothing to animate they
  // would never run and the popup would stay on screen, so they run directly.
  if (!animator) {
    Log::Error("PopupRateUs: no animator; closing at once");
    RunCloseActions();
    return;
  }
  animator->Scale(1, TweenEase::InBack, [self = Ref<PopupRateUs>(this)] {
    if (PopupRateUs* popup = self.Get()) popup->RunCloseActions();
  });
}

void PopupRateUs::ActionRateNow() {
  // The report carries the current level, so it is sent only when both the tracking and the level
  // manager exist; the rest of the handler goes on without it.
  if (TrackingManager* tracking = TrackingManager::instance.Get())
    if (LevelManager* levels = LevelManager::GetInstance()) tracking->ActionRateUs(levels->levelMapCurrent);
  if (UiButton* rate = btnRateNow.Get()) rate->SetInteractable(false);
  // Stored before the store page opens, so the choice is already recorded when the player leaves
  // the game.
  KeyValueStore::SetInt(StoredKeys::rateUs, 1);
  StoreSettings::OpenStorePage();
  ActionLater();
}

void PopupRateUs::RunCloseActions() {
  // The popup's object stays until the end of the frame, so the actions may refer to it even after DestoryObj.
  const std::vector<std::function<void()>> actions = mbListener;
  for (const std::function<void()>& action : actions) action();
}

// Leaves the screen's dim and the native ad to the manager, then removes the whole popup, not just
// this behaviour.
void PopupRateUs::DestoryObj() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup();
  Engine::Instance().Destroy(&Owner());
}

void PopupRateUs::ActionContinueGame() {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionStartGame(false);
  else Log::Error("PopupRateUs: no level manager to start the next level");
}

SceneObject* PopupRateUs::BuildTemplate() {
  using W = PopupWidgets;
  PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupRateUs", {460.0f, 480.0f});
  SceneObject& panel = *frame.panel;
  auto* popup = frame.root->AddComponent<PopupRateUs>();
  popup->dotweenController = frame.animator;

  W::Ribbon(panel, "Rate Us", W::kOrange);
  // Five lit stars on a gentle arch, the middle one the largest.
  struct Placed {
    const char* name;
    float x, y, size;
  };
  // With y growing downwards the middle star at 116 is the highest and the outer ones at 146 hang
  // 30 units lower.
  for (const Placed& s : {Placed{"Star1", -156.0f, 146.0f, 62.0f}, Placed{"Star2", -80.0f, 126.0f, 72.0f},
                          Placed{"Star3", 0.0f, 116.0f, 84.0f}, Placed{"Star4", 80.0f, 126.0f, 72.0f},
                          Placed{"Star5", 156.0f, 146.0f, 62.0f}}) {
    UiImage* star = W::Star(panel, s.name, {0.5f, 0.0f}, {s.x, s.y}, s.size);
    star->color = Color::White();
    star->raycastTarget = false;
  }

  SceneObject* box = W::Node("Message", panel, {0.5f, 0.0f}, {400.0f, 100.0f}, {0.0f, 262.0f});
  auto* message = box->AddComponent<UiText>();
  message->text = "Enjoying the game? Please give us five stars, it means a lot!";
  message->fontSize = 24.0f;
  message->color = W::kGrey;
  message->wrap = true;
  message->lineSpacing = 1.1f;

  UiButton* later = W::PillButton(panel, "BtnLater", {0.5f, 1.0f}, {-104.0f, -70.0f}, {188.0f, 78.0f}, W::kBlue,
                                  "Later");
  later->onClick.AddPersistentListener(popup, &PopupRateUs::ActionLater);
  // The device's back action counts as "Later", so leaving the popup that way never marks the game
  // as rated.
  later->respondsToBack = true;
  popup->btnLater = later;
  UiButton* rate = W::PillButton(panel, "BtnRateNow", {0.5f, 1.0f}, {104.0f, -70.0f}, {188.0f, 78.0f}, W::kGreen,
                                 "Rate now");
  rate->onClick.AddPersistentListener(popup, &PopupRateUs::ActionRateNow);
  popup->btnRateNow = rate;
  return frame.root;
}

}  // namespace ink
