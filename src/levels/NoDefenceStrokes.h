#pragma once

#include <vector>

#include "levels/LevelFile.h"

namespace ink {

// The play of someone who draws nothing useful: as many short strokes as the level asks for, each where it
// protects nothing (as far from every dog as the open sky allows), so that the countdown runs unopposed.
class NoDefenceStrokes {
 public:
  static std::vector<std::vector<Vec2>> For(const LevelFile& level);
};

}  // namespace ink
