#pragma once

namespace ink {

class LogRing;

// The in-game debug console, made once at start-up on an object that survives scene loads: its window (the log,
// with the tools other code offers) and its popup (the line counts, and the frame time at the top left), both
// inactive until GameManager.ActionOpenDebug() shows them. The same object carries the game's immediate-mode
// pass. The console draws through the ImGui layer of the window loop, so headless it exists but shows nothing.
class DebugConsoleBuilder {
 public:
  // `ring` is the app's log and must outlive the engine. Hands both objects to the GameManager.
  static void Build(LogRing& ring);
};

}  // namespace ink
