#pragma once

#include "platform/engine/EngineSystem.h"

namespace ink {

// Joins the engine's frame to hear the app going to the background and coming back (Engine::SetAppPaused, which
// the window calls when it is minimised and restored) and passes it on to the "Admob" app-state notifier.
class AppStateWatcher : public EngineSystem {
 public:
  void OnAppPause(bool paused) override;
};

}  // namespace ink
