#pragma once

namespace ink {

class GameDrawController;

// The level's screen: level number and countdown on top, the ink bar with its star marks and stars, the line
// counter, the win and loss marks, and the hint, play-again and back-home buttons at the bottom. Wires every
// piece into the controller.
class LevelHud {
 public:
  static void Build(GameDrawController& controller);
};

}  // namespace ink
