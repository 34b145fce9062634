#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace ink {

class DotweenController;
class SceneObject;

// The popup for a lost level: Retry plays it again, Skip moves on behind a rewarded ad (online only). The level
// replays a loss by itself, so nothing in the game opens this popup for now; it is complete for when it does.
class PopupLossGame : public Behaviour {
 public:
  std::function<void()> actionRetry;      // after the closing animation that Retry started
  std::function<void()> actionNextLevel;  // after the closing animation that Skip started
  Ref<DotweenController> dotweenController;
  bool isNetwork = false;  // the connectivity probe's answer; offline until it comes

  PopupLossGame() = default;

  // The popup's template, for the popup manager's list.
  static SceneObject* BuildTemplate();

  void OnEnable() override { OnOpen(); }
  void VisitRefs(RefVisitor& refs) override;

  void OnOpen();
  // Nothing to lock: the loss popup keeps its buttons as they are while it closes.
  void SetUpClose() {}
  // Button handlers. The first tap that closes the popup decides; later taps, while it shrinks, do nothing.
  void ActionRetry();
  // Offline, or before the probe has answered, the popup stays open and nothing happens.
  void ActionSkipLevel();

 private:
  Task<> CheckNetWork();
  void DestoryObj();
  void Close(std::function<void()>& action, std::function<void()> followUp);

  bool closing_ = false;
};

}  // namespace ink
