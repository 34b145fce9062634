#include "ScalingLevel.h"

#include <algorithm>

namespace ink::bench {

namespace {

// A level number with no tuning row, so that the play takes the file's tuning.
constexpr int kLevelWithoutRow = 999;
constexpr float kViewHalfWidth = 4.8f;  // inside the side walls of the usual camera
constexpr float kRowRise = 0.3f;        // clear of the row below for the ink's width
constexpr float kPointStep = 0.16f;     // just over the drawer's least distance between points
constexpr float kBoxSize = 0.3f;
constexpr float kBoxStep = 0.42f;
constexpr float kBoxesBottom = 1.2f;
constexpr int kHiveColumns = 9;
constexpr float kHiveRows[2] = {7.9f, 6.65f};

}  // namespace

LevelFile ScalingLevel::Make(const LevelFile& hardest, int bees, int boxes, int points) {
  LevelFile level = hardest;
  level.level = kLevelWithoutRow;
  level.tip.clear();
  level.tuning.countDrawPointsMax = std::max(2, points);
  level.tuning.countEnemyEachHold = bees > 0 ? kBeesPerHive : 0;
  level.tuning.max3Star = std::min(level.tuning.max3Star, level.tuning.countDrawPointsMax - 1);
  level.tuning.max2Star = std::min(level.tuning.max2Star, level.tuning.max3Star);

  level.hives.clear();
  const int hives = (bees + kBeesPerHive - 1) / kBeesPerHive;
  const float hiveStep = 2.0f * kViewHalfWidth / static_cast<float>(kHiveColumns - 1);
  for (int i = 0; i < hives; ++i) {
    const int spot = i % (2 * kHiveColumns);
    const float x = -kViewHalfWidth + hiveStep * static_cast<float>(spot % kHiveColumns);
    const float y = kHiveRows[spot / kHiveColumns];
    level.hives.push_back({{x, y}, {x, y - 0.9f}});
  }

  level.boxes.clear();
  const int columns = static_cast<int>(2.0f * kViewHalfWidth / kBoxStep);
  for (int i = 0; i < boxes; ++i) {
    const float x = -kViewHalfWidth + kBoxSize + kBoxStep * static_cast<float>(i % columns);
    const float y = kBoxesBottom + kBoxStep * static_cast<float>(i / columns);
    level.boxes.push_back({{x, y}, {kBoxSize, kBoxSize}, 0.0f});
  }
  return level;
}

std::vector<std::vector<Vec2>> ScalingLevel::Strokes(const LevelFile& level) {
  std::vector<std::vector<Vec2>> strokes = level.hint;
  if (strokes.empty() || strokes.back().empty()) return strokes;
  std::vector<Vec2>& last = strokes.back();
  float top = last.front().y;
  for (const std::vector<Vec2>& stroke : strokes)
    for (const Vec2& p : stroke) top = std::max(top, p.y);
  // Rows to and fro above every hint, starting from the last hint's end; a few points past the budget, so that
  // the budget ends the stroke rather than the finger.
  Vec2 at = last.back();
  float direction = at.x < 0.0f ? -1.0f : 1.0f;
  float y = top;
  while (static_cast<int>(last.size()) < level.tuning.countDrawPointsMax + 5) {
    const float edge = direction * kViewHalfWidth;
    if ((edge - at.x) * direction < kPointStep) {
      y += kRowRise;
      direction = -direction;
      at = {at.x, y};
    } else {
      at = {at.x + direction * kPointStep, y};
    }
    last.push_back(at);
  }
  return strokes;
}

}  // namespace ink::bench
