/*
 * Ends a lost level's popup with one of two outcomes. OnOpen starts the connectivity probe and the
 * opening animation side by side, and the probe's answer decides whether Skip does anything. Both
 * buttons go through Close, which adds the destroy step and then the button's own follow-up to
 * that button's callback, and passes it to the shrinking animation as its completion.
 */
#include "ui/popups/PopupLossGame.h"

#include <utility>

#include "net/NetworkUtil.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEase.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelManager.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

void PopupLossGame::VisitRefs(RefVisitor& refs) { refs(dotweenController); }

void PopupLossGame::OnOpen() {
  CheckNetWork();
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(0, TweenEase::OutBack, {});
}

// OnOpen does not wait for this task, so the popup can be destroyed while the probe runs. After
// the wait only the Ref is used to reach it, and a late answer for a popup that is gone is
// dropped.
Task<> PopupLossGame::CheckNetWork() {
  Ref<PopupLossGame> self = this;
  const bool online = co_await NetworkUtil::GetInternetStatus();
  if (PopupLossGame* popup = self.Get()) popup->isNetwork = online;
}

// `action` is the popup's own `actionRetry` or `actionNextLevel`, taken by reference, so the steps
// are added to the member itself. The destroy step has to come before `followUp`: ClosePopup then
// clears the dim and handles the ad before the level manager starts anything new.
void PopupLossGame::Close(std::function<void()>& action, std::function<void()> followUp) {
  closing_ = true;
  SetUpClose();
  PopupWidgets::AppendStep(action, [self = Ref<PopupLossGame>(this)] {
    if (PopupLossGame* popup = self.Get()) popup->DestoryObj();
  });
  PopupWidgets::AppendStep(action, std::move(followUp));
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(1, TweenEase::InBack, action);
}

void PopupLossGame::ActionRetry() {
  // A second tap while the popup shrinks would stack a second replay on the closing tween.
  if (closing_) return;
  Close(actionRetry, [] {
    if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionPlayAgain();
  });
}

void PopupLossGame::ActionSkipLevel() {
  // A tap refused for lack of a network leaves `closing_` untouched, so Skip works later once the
  // probe has answered, and Retry works all along.
  if (closing_ || !isNetwork) return;
  Close(actionNextLevel, [] {
    if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionSkipLevel();
  });
}

void PopupLossGame::DestoryObj() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup();
  Engine::Instance().Destroy(&Owner());
}

// Builds the tree that gets cloned. The two buttons, 188 wide and centred at -104 and 104, leave a
// gap of 20 between them and end at 198, inside the panel's half width of 225.
SceneObject* PopupLossGame::BuildTemplate() {
  PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupLossGame", {450, 400});
  SceneObject& panel = *frame.panel;
  auto* popup = frame.root->AddComponent<PopupLossGame>();
  popup->dotweenController = frame.animator;

  PopupWidgets::Ribbon(panel, "Level Failed", PopupWidgets::kRed);
  // The loss mark of the level, larger.
  SceneObject* mark = PopupWidgets::Node("Mark", panel, {0.5f, 0.0f}, {120, 120}, {0, 140});
  UiImage* disc = PopupWidgets::Panel(*mark, PopupWidgets::kRed, 0);
  disc->shape = UiShape::Ellipse;
  disc->outlineWidth = 6;
  disc->outlineColor = Color::White();
  PopupWidgets::Panel(*PopupWidgets::Node("Cross", *mark, {0.5f, 0.5f}, {58, 58}), Color::White(), 0, false)->shape =
      UiShape::Cross;
  SceneObject* message = PopupWidgets::Node("Message", panel, {0.5f, 0.0f}, {390, 40}, {0, 235});
  PopupWidgets::Label(*message, "Text", "The bees got through!", 26, PopupWidgets::kGrey, false);

  PopupWidgets::PillButton(panel, "BtnRetry", {0.5f, 1.0f}, {-104, -70}, {188, 78}, PopupWidgets::kBlue, "Retry")
      ->onClick.AddPersistentListener(popup, &PopupLossGame::ActionRetry);
  UiButton* skip =
      PopupWidgets::PillButton(panel, "BtnSkip", {0.5f, 1.0f}, {104, -70}, {188, 78}, PopupWidgets::kOrange, "Skip");
  skip->onClick.AddPersistentListener(popup, &PopupLossGame::ActionSkipLevel);
  // Skipping plays a rewarded ad: a small badge says so.
  SceneObject* badge = PopupWidgets::Node("AdBadge", skip->Owner(), {1.0f, 0.0f}, {50, 30}, {-14, 4});
  PopupWidgets::Panel(*badge, PopupWidgets::kNavy, 15, false);
  PopupWidgets::Label(*badge, "Text", "AD", 18, Color::White());
  return frame.root;
}

}  // namespace ink
