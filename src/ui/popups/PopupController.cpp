#include "ui/popups/PopupController.h"

namespace ink {

PopupController* PopupController::Instance() { return instance_.Get(); }

void PopupController::OnCreate() {
  if (instance_ && instance_.Get() != this) {
    Engine::Instance().DestroyImmediate(&Owner());
    return;
  }
  instance_ = this;
  Engine::Instance().DontDestroyOnLoad(&Owner());
}

void PopupController::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void PopupController::OnCloned(const CloneMap& map) {
  for (auto& t : listPopup) t = map.Remap(t);
  transPopup = map.Remap(transPopup);
}

void PopupController::GetMainCameraOnScene() {
  // The popup canvas draws in screen space over every scene; it takes the scene's camera once it renders
  // through one.
}

void PopupController::ClosePopupLevel() {
  // The level menu arrives with the screens; until then there is none to close.
}

}  // namespace ink
