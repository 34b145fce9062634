#pragma once

namespace ink {

// The widest values the game's data files may ask for: a level file, the level list, the tuning list, the sound
// list. Each bee is a pooled scene object with a navigation agent and each point of ink a collider, so the tuning
// caps bound what one level can cost; the shipped levels stay well inside them (at most 6 bees per hive,
// 3 strokes, 157 points of ink).
struct LevelDataLimits {
  static constexpr int maxEnemyEachHold = 20;    // bees per hive
  static constexpr int maxDrawLineMax = 10;      // strokes
  static constexpr int maxDrawPointsMax = 1000;  // points of ink per stroke; the star thresholds stay below it
};

}  // namespace ink
