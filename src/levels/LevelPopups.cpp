#include "levels/LevelPopups.h"

#include "gameplay/GameDrawController.h"
#include "platform/engine/Ref.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupWinGame.h"

namespace ink {

void LevelPopups::Connect(GameDrawController& level) {
  // The manager is looked up when the level speaks, not now: it may come or go between scenes.
  level.onLevelSetUp.AddListener([] {
    if (PopupController* popups = PopupController::GetInstance()) popups->GetMainCameraOnScene();
  });
  level.onWinPopupDue.AddListener([self = Ref<GameDrawController>(&level)] {
    PopupController* popups = PopupController::GetInstance();
    PopupWinGame* popup = popups ? popups->ShowPopup<PopupWinGame>() : nullptr;
    GameDrawController* controller = self.Get();
    if (popup && controller) controller->SetWinPopup(popup->Owner());
  });
}

}  // namespace ink
