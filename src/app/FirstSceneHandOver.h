#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace ink {

// Marks the first scene as the start-up phase for the ads controller and takes the app on to the home scene when
// the controller says the phase is over: when the first app-open ad closes, when it fails to load or cannot be
// shown, or 10 s of game time after start. Without an ads controller nothing would ever end the phase, so the
// hand-over then loads the home scene after the same 10 s.
class FirstSceneHandOver : public Behaviour {
 public:
  static constexpr double kFallbackSeconds = 10.0;

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine IELoadHome();
};

}  // namespace ink
