#pragma once

#include <string>

#include "platform/engine/Vec2.h"

namespace ink {

class GameDrawController;

// The level's screen: level number, countdown and the level's bar (back home, play again, level menu) on top,
// under it the ink bar with its star marks and stars beside the line counter, then the tip line (`tip`, shown
// by the controller's LevelTeaching); the win and loss marks, and the hint button at the bottom. The canvas
// carries the level's FightTabController. Wires every piece into the controller.
class LevelHud {
 public:
  // The hint button, on the 540 x 960 canvas: its centre measured from the bottom-right corner, and its size.
  // It sits above the bottom 140 units, which belong to the banner and the native ad card.
  static constexpr Vec2 kHintFromBottomRight{70.0f, 190.0f};
  static constexpr float kHintDiameter = 96.0f;

  // The window letterboxes the 540 x 960 canvas, so these bands are the same at every window shape. The top band
  // holds the bar, the ink row with the line counter and the tip line; the bottom band the hint button and, under
  // it, the strip of the banner and the native ad card. What the player must see (hives above all) belongs
  // between the two.
  static constexpr float kCanvasHeight = 960.0f;
  static constexpr float kTopBandHeight = 228.0f;
  static constexpr float kBottomBandHeight = kHintFromBottomRight.y + kHintDiameter * 0.5f;
  static constexpr float kUsualOrthographicSize = 8.9f;
  // The lowest world y the top band covers, and the highest the bottom band covers, for a level camera of this
  // size centred on the origin (with the usual 8.9: about 4.67 and -4.49).
  static constexpr float TopBandLowestWorldY(float orthographicSize = kUsualOrthographicSize) {
    return orthographicSize - kTopBandHeight * 2.0f * orthographicSize / kCanvasHeight;
  }
  static constexpr float BottomBandHighestWorldY(float orthographicSize = kUsualOrthographicSize) {
    return -orthographicSize + kBottomBandHeight * 2.0f * orthographicSize / kCanvasHeight;
  }

  static void Build(GameDrawController& controller, const std::string& tip);
};

}  // namespace ink
