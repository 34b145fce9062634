#pragma once

#include "platform/console/ImGuiClient.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class LogRing;
class SceneObject;

// The in-game debug console's popup: a small bubble in the corner with the number of log lines by level, which
// stays once the console is open and shows or hides the console's window when tapped.
class DebugLogPopup : public Behaviour, public ImGuiClient {
 public:
  const LogRing* ring = nullptr;
  Ref<SceneObject> window;  // the console's window object

  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& refs) override;
  void OnImGui() override;
};

}  // namespace ink
