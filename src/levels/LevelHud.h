#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

class GameDrawController;

// The level's screen: level number, countdown and the level's bar (back home, play again, level menu) on top,
// the ink bar with its star marks and stars, the line counter, the win and loss marks, and the hint button at
// the bottom. The canvas carries the level's FightTabController. Wires every piece into the controller.
class LevelHud {
 public:
  // The hint button, on the 540 x 960 canvas: its centre measured from the bottom-right corner, and its size.
  // It sits above the bottom 140 units, which belong to the banner and the native ad card.
  static constexpr Vec2 kHintFromBottomRight{70.0f, 190.0f};
  static constexpr float kHintDiameter = 96.0f;

  static void Build(GameDrawController& controller);
};

}  // namespace ink
