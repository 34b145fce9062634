#pragma once

namespace ink {

// One row of the tuning list: the limits and star thresholds a level scene applies when it starts.
struct LevelDetailData {
  int level = 0;               // level number; the key of the lookup
  int countEnemyEachHold = 0;  // bees spawned from each hive
  int countDrawLineMax = 0;    // strokes the player may draw
  int countDrawPointsMax = 0;  // ink, in line points
  int max3Star = 0;            // ink points that must stay undrawn to keep the third star
  int max2Star = 0;            // ink points that must stay undrawn to keep the second star
};

}  // namespace ink
