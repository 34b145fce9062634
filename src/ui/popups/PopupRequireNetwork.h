#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Task.h"

namespace ink {

class DotweenController;

// Opened between levels while the device is offline, reminding the player to connect (RequireNetwork 1) or
// requiring it (2). It probes every second from its first frame (or joins the probing an earlier popup started
// and that still goes on); once the network is back it fetches the remote configuration again if that never came
// through, restarts the ads and closes itself, which starts the next level when the win popup opened it.
class PopupRequireNetwork : public Behaviour {
 public:
  std::vector<std::function<void()>> mbListener;  // run in order once the closing animation ends
  Ref<DotweenController> dotweenController;
  Ref<SceneObject> popupOnlyRemind;  // the reminding variant's panel; its button closes the popup
  Ref<SceneObject> popupRequire;     // the requiring variant's panel; it waits for the network

  static constexpr int kRequireNetworkAbsent = 2;  // what a store without the key asks for
  static constexpr int64_t kProbeIntervalMs = 1000;

  PopupRequireNetwork() = default;

  // The next level starts when the popup has closed.
  void SetActionClose();
  void ActionClose();
  void DestoryObj();
  void ActionContinueGame();

  void OnStart() override;
  void VisitRefs(RefVisitor& refs) override;

  // The popup's template, in the look of the game's popups.
  static SceneObject* BuildTemplate();

 private:
  // Belongs to no object: closing the popup by its button does not stop the probing, and the network's return
  // still restarts the ads after the popup is gone. One runs at a time (PopupController::StartWaitingForNetwork);
  // when the network is back it closes every network popup open by then.
  static Task<> WaitForNetwork();
  void RunCloseActions();
};

}  // namespace ink
