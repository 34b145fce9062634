#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class SceneObject;

// The home scene's behaviour: on its first frame it starts the home music and the ads, and shows the notice
// marker when some unlocked level can still earn more stars. The debug opener, an inconspicuous control of the
// home layout, opens the in-game debug console on its tenth tap; while the home scene lives, the console offers
// the full reset of every stored value among its tools, where no player taps it by accident.
class HomeUI : public Behaviour {
 public:
  static constexpr int kTapsToOpenDebug = 10;
  static constexpr float kCollapsibleBannerDelay = 0.1f;  // seconds after the first frame

  Ref<SceneObject> noticObj;  // the notice marker
  int countClickDebug = 0;    // taps on the debug opener since the home scene was loaded

  HomeUI() = default;
  // Settings only: a new home screen starts counting taps from 0.
  HomeUI(const HomeUI& other) : Behaviour(other), noticObj(other.noticObj) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void VisitRefs(RefVisitor& refs) override;

  // Deletes every stored value, then resets the ad network's consent information. What the running app holds in
  // memory stays in force; the next start runs the first-start set-up.
  void ActionResetAll();
  // One tap on the debug opener; the tenth opens the debug console, the others do nothing.
  void ActionOpenDebug();
  // Shows the notice marker when an unlocked level of the level flow has 1 or 2 stars, else hides it.
  void CheckNotice();

 private:
  int resetCommand_ = 0;  // the reset's entry among the console's tools; 0 when not offered
};

}  // namespace ink
