#pragma once

namespace ink {

class GameDrawController;

// The level's screen: level number, countdown and the level's bar (back home, play again, level menu) on top,
// the ink bar with its star marks and stars, the line counter, the win and loss marks, and the hint button at
// the bottom. The canvas carries the level's FightTabController. Wires every piece into the controller.
class LevelHud {
 public:
  static void Build(GameDrawController& controller);
};

}  // namespace ink
