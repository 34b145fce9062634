#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class DotweenController;
class SceneObject;
class UiButton;

// Offered once at start-up when the remote configuration names a newer version: "Update" opens the game's store
// page, the cross closes it and the player stays where they were.
class PopupUpdateNewVersion : public Behaviour {
 public:
  std::vector<std::function<void()>> mbListener;  // run in order once the closing animation ends
  Ref<DotweenController> dotweenController;
  Ref<UiButton> btnUpdate;

  PopupUpdateNewVersion() = default;

  void ActionCLose();
  void ActionUpdate();
  void DestoryObj();

  void OnEnable() override;
  void VisitRefs(RefVisitor& refs) override;

  // The popup's template, in the look of the game's popups.
  static SceneObject* BuildTemplate();

 private:
  void RunCloseActions();
};

}  // namespace ink
