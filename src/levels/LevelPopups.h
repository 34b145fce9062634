#pragma once

namespace ink {

class GameDrawController;

// What a level scene asks of the popup manager, which outlives it. The level only announces; this answers, so
// that the level reads the same with or without a popup manager (tools that play a level headless have none).
class LevelPopups {
 public:
  // Popups take the scene's camera at set-up; the win popup opens when the level says it is due, and the level
  // is told which popup that is.
  static void Connect(GameDrawController& level);
};

}  // namespace ink
