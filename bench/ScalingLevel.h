#pragma once

#include <vector>

#include "levels/LevelFile.h"
#include "platform/engine/Vec2.h"

namespace ink::bench {

// A level made for measuring how a frame's cost grows: the hardest level's dogs, platforms and strokes, with as
// many bees, boxes and points of ink as asked. Bees come five to a hive, as in the hardest level, from hives in
// two rows along the top of the view, so that no more than a few hives ever stand on one spot; boxes hang in rows
// between the strokes and the hives and fall when the drawing ends; the last stroke goes on above its hint in
// rows across the view until its budget is spent.
class ScalingLevel {
 public:
  static constexpr int kBeesPerHive = 5;

  // `points` is the budget of each stroke, from 2 up to the most a level file may ask for.
  static LevelFile Make(const LevelFile& hardest, int bees, int boxes, int points);
  // The strokes that spend it: every hint stroke as it is, the last one carried on until its budget is spent.
  static std::vector<std::vector<Vec2>> Strokes(const LevelFile& level);
};

}  // namespace ink::bench
