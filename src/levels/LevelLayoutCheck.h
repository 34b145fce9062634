#pragma once

#include <string>
#include <vector>

#include "levels/LevelFile.h"

namespace ink {

// What makes a set of levels worse than it looks, one line each: two levels that are one puzzle (the same dogs
// and platforms, or the one a mirror image of the other), and things that overlap before anything moves (a box
// on a hive, a platform over water, a dog inside a box). Platforms may overlap each other: walls are built from
// several blocks.
class LevelLayoutCheck {
 public:
  static constexpr float kPositionTolerance = 0.05f;  // world units
  static constexpr float kAngleTolerance = 1.0f;      // degrees
  static constexpr float kDepthTolerance = 0.02f;     // world units of overlap allowed, for rounding in the files

  // Every problem of these levels: the shared layouts first, then each level's overlaps.
  static std::vector<std::string> Problems(const std::vector<const LevelFile*>& levels);

  // "levels 1 and 7 share a layout (dogs and platforms)", "level 9 is a mirror image of level 4 (dogs and platforms)".
  static std::vector<std::string> SharedLayouts(const std::vector<const LevelFile*>& levels);
  // "level 12: box 0 overlaps hive 1 by 0.35"
  static std::vector<std::string> Overlaps(const LevelFile& level);

  // The same dogs and the same platforms as sets, within the tolerances; `mirrored` compares with b seen in a
  // mirror (x to -x).
  static bool SameLayout(const LevelFile& a, const LevelFile& b, bool mirrored);
};

}  // namespace ink
