#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace ink {

// Moves the app from the first scene to the home scene. For now a short moment after start; the ads start-up
// will take this over (the home scene then follows the first app-open ad, its failure, or a 10 s fallback).
class FirstSceneHandOver : public Behaviour {
 public:
  static constexpr double kDelaySeconds = 1.0;  // game time after the first scene's first frame

  void OnStart() override;

 private:
  Routine IELoadHome();
};

}  // namespace ink
