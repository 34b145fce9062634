#include "levels/NoDefenceStrokes.h"

#include <algorithm>
#include <cmath>

#include "levels/LevelHud.h"

namespace ink {

namespace {

// Distance from p to a rectangle of centre c and size s (rotation ignored: a margin covers it).
float DistanceToBox(Vec2 p, Vec2 c, Vec2 s) {
  const float dx = std::max(0.0f, std::fabs(p.x - c.x) - s.x * 0.5f);
  const float dy = std::max(0.0f, std::fabs(p.y - c.y) - s.y * 0.5f);
  return std::sqrt(dx * dx + dy * dy);
}

// A press on a HUD button never starts a stroke, so a stroke begun on the hint button would never be drawn.
bool OnHintButton(const LevelFile& level, Vec2 p) {
  constexpr Vec2 kCanvas{540.0f, 960.0f};
  const float unitsPerPixel = 2.0f * level.orthographicSize / kCanvas.y;
  const Vec2 centre{(kCanvas.x * 0.5f - LevelHud::kHintFromBottomRight.x) * unitsPerPixel,
                    -(kCanvas.y * 0.5f - LevelHud::kHintFromBottomRight.y) * unitsPerPixel};
  constexpr float kStrokeHalfLength = 0.3f;
  return Vec2::Distance(p, centre) < LevelHud::kHintDiameter * 0.5f * unitsPerPixel + kStrokeHalfLength + 0.4f;
}

bool Clear(const LevelFile& level, Vec2 p, const std::vector<Vec2>& taken) {
  constexpr float kMargin = 0.8f;
  if (OnHintButton(level, p)) return false;
  for (const auto& b : level.blocks)
    if (DistanceToBox(p, b.position, b.size) < kMargin + 0.5f * std::fabs(std::sin(b.angle * 3.14159265f / 180.0f)) * b.size.x) return false;
  for (const auto& w : level.water)
    if (DistanceToBox(p, w.position, w.size) < kMargin) return false;
  for (const auto& b : level.boxes)
    if (DistanceToBox(p, b.position, b.size) < kMargin) return false;
  for (const auto& b : level.balls)
    if (Vec2::Distance(p, b.position) < b.radius + kMargin) return false;
  for (const auto& h : level.hives)
    if (Vec2::Distance(p, h.position) < 1.4f) return false;
  for (const Vec2& t : taken)
    if (Vec2::Distance(p, t) < 1.0f) return false;
  return true;
}

}  // namespace

std::vector<std::vector<Vec2>> NoDefenceStrokes::For(const LevelFile& level) {
  std::vector<Vec2> taken;
  std::vector<std::vector<Vec2>> strokes;
  for (int s = 0; s < level.tuning.countDrawLineMax; ++s) {
    Vec2 best{0.0f, 2.0f};
    float bestScore = -1.0f;
    // The open play area below the screen's top bar and above its bottom buttons.
    for (float y = -6.0f; y <= 3.01f; y += 0.5f) {
      for (float x = -4.0f; x <= 4.01f; x += 0.5f) {
        const Vec2 p{x, y};
        if (!Clear(level, p, taken)) continue;
        float nearestDog = 1e9f;
        for (const auto& d : level.dogs) nearestDog = std::min(nearestDog, Vec2::Distance(p, d.position));
        if (nearestDog > bestScore) bestScore = nearestDog, best = p;
      }
    }
    taken.push_back(best);
    strokes.push_back({{best.x - 0.3f, best.y}, {best.x, best.y}, {best.x + 0.3f, best.y}});
  }
  return strokes;
}

}  // namespace ink
