/*
 * Shows the offer to update the game and runs its two ways out. Both end in ActionCLose: the cross
 * calls it directly, while Update first records the tap and opens the store page. Closing shrinks
 * the panel, then runs the collected listeners, the last of which takes the popup off the manager
 * and destroys it. BuildTemplate lays out the content and binds the buttons to these methods.
 */
#include "ui/popups/PopupUpdateNewVersion.h"

#include "analytics/TrackingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/StoreSettings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "settings/GameManager.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

void PopupUpdateNewVersion::VisitRefs(RefVisitor& refs) { refs(dotweenController, btnUpdate); }

void PopupUpdateNewVersion::OnEnable() {
  // Undoes the switch-off that ActionUpdate leaves behind, so the button can be tapped each time
  // the popup is enabled.
  if (UiButton* update = btnUpdate.Get()) update->SetInteractable(true);
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(0, TweenEase::OutBack, {});
}

void PopupUpdateNewVersion::ActionCLose() {
  // Added at closing time so that the destroy step runs after the listeners registered before it.
  // The plain this is enough here, because the list belongs to the popup and is run by its own
  // RunCloseActions.
  mbListener.push_back([this] { DestoryObj(); });
  DotweenController* animator = dotweenController.Get();
  // With no tween there is no end of animation to wait for, so the actions run now; otherwise the
  // popup would stay open.
  if (!animator) {
    Log::Error("PopupUpdateNewVersion: no animator; closing at once");
    RunCloseActions();
    return;
  }
  // The tween may outlive the popup, so the callback holds a Ref and does nothing if the popup is
  // gone by then.
  animator->Scale(1, TweenEase::InBack, [self = Ref<PopupUpdateNewVersion>(this)] {
    if (PopupUpdateNewVersion* popup = self.Get()) popup->RunCloseActions();
  });
}

void PopupUpdateNewVersion::ActionUpdate() {
  if (TrackingManager* tracking = TrackingManager::instance.Get()) {
    GameManager* settings = GameManager::GetInstance();
    // Without a GameManager the tap is still recorded, with an empty version.
    tracking->ActionUpdateNewVersion(settings ? settings->newVersionApp : std::string());
  }
  // The popup stays visible while it shrinks; a second tap in that time must not open the store
  // again.
  if (UiButton* update = btnUpdate.Get()) update->SetInteractable(false);
  StoreSettings::OpenStorePage();
  ActionCLose();
}

void PopupUpdateNewVersion::RunCloseActions() {
  // The popup's object stays until the end of the frame, so the actions may refer to it even after DestoryObj.
  const std::vector<std::function<void()>> actions = mbListener;
  // Goes over the copy, so an action that adds to mbListener neither upsets this loop nor has its
  // addition run in this pass.
  for (const std::function<void()>& action : actions) action();
}

void PopupUpdateNewVersion::DestoryObj() {
  // The manager is told before the object is destroyed; without a manager the object is still
  // destroyed.
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup();
  Engine::Instance().Destroy(&Owner());
}

SceneObject* PopupUpdateNewVersion::BuildTemplate() {
  using W = PopupWidgets;
  PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupUpdateNewVersion", {460.0f, 480.0f});
  SceneObject& panel = *frame.panel;
  auto* popup = frame.root->AddComponent<PopupUpdateNewVersion>();
  popup->dotweenController = frame.animator;

  W::Ribbon(panel, "New Version", W::kBlue);
  // An arrow pointing up out of a green disc.
  SceneObject* disc = W::Node("Picture", panel, {0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 150.0f});
  UiImage* discImage = W::Panel(*disc, W::kGreen, 0.0f);
  discImage->shape = UiShape::Ellipse;
  discImage->outlineWidth = 5.0f;
  discImage->outlineColor = Color::White();
  discImage->raycastTarget = false;
  // Turned a quarter, the 58 by 74 triangle stands 58 high and covers -43 to 15 around the disc's
  // middle. The stem covers 8 to 48, so the two overlap by 7 units and read as one arrow.
  SceneObject* head = W::Node("ArrowHead", *disc, {0.5f, 0.5f}, {58.0f, 74.0f}, {0.0f, -14.0f});
  head->transform().SetLocalRotation(90.0f);  // the triangle points right; a quarter turn counter-clockwise
  UiImage* headImage = W::Panel(*head, Color::White(), 0.0f, false);
  headImage->shape = UiShape::Triangle;
  headImage->raycastTarget = false;
  SceneObject* stem = W::Node("ArrowStem", *disc, {0.5f, 0.5f}, {26.0f, 40.0f}, {0.0f, 28.0f});
  W::Panel(*stem, Color::White(), 5.0f, false)->raycastTarget = false;

  // Down the 480 unit panel, the disc takes 75 to 225, this message 234 to 334 and the button 371
  // to 449; a taller message box needs the others moved.
  SceneObject* box = W::Node("Message", panel, {0.5f, 0.0f}, {400.0f, 100.0f}, {0.0f, 284.0f});
  auto* message = box->AddComponent<UiText>();
  message->text = "A new version of the game is ready. Update now for the latest levels and fixes.";
  message->fontSize = 24.0f;
  message->color = W::kGrey;
  message->wrap = true;
  message->lineSpacing = 1.1f;

  UiButton* update = W::PillButton(panel, "BtnUpdate", {0.5f, 1.0f}, {0.0f, -70.0f}, {240.0f, 78.0f}, W::kGreen,
                                   "Update");
  update->onClick.AddPersistentListener(popup, &PopupUpdateNewVersion::ActionUpdate);
  popup->btnUpdate = update;
  UiButton* close = W::RoundButton(panel, "BtnClose", {1.0f, 0.0f}, {-6.0f, 6.0f}, 58.0f, W::kRed, "\u2715", 26.0f);
  close->onClick.AddPersistentListener(popup, &PopupUpdateNewVersion::ActionCLose);
  // Back acts as the cross and not as Update, so it leaves without opening the store page.
  close->respondsToBack = true;
  return frame.root;
}

}  // namespace ink
