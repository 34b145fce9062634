#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class DotweenController;
class SceneObject;
class UiButton;

// Offered between levels at fixed levels until the player chooses to rate: "Rate now" remembers the choice
// ("RateUs" = 1) and opens the game's store page, "Later" leaves it to the next offer. Either closes the popup,
// and the next level starts when the win popup opened it.
class PopupRateUs : public Behaviour {
 public:
  std::vector<std::function<void()>> mbListener;  // run in order once the closing animation ends
  Ref<DotweenController> dotweenController;
  Ref<UiButton> btnLater;
  Ref<UiButton> btnRateNow;

  PopupRateUs() = default;

  // The next level starts when the popup has closed.
  void SetActionClose();
  void ActionLater();
  void ActionRateNow();
  void DestoryObj();
  void ActionContinueGame();

  void OnEnable() override;
  void VisitRefs(RefVisitor& refs) override;

  // The popup's template, in the look of the game's popups.
  static SceneObject* BuildTemplate();

 private:
  void RunCloseActions();
};

}  // namespace ink
