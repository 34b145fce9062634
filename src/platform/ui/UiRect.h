#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

// An axis-aligned rectangle, y downwards: (x, y) is the top-left corner.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const UiRect&) const = default;

  constexpr float Right() const { return x + width; }
  constexpr float Bottom() const { return y + height; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 Size() const { return {width, height}; }
  // Edges count as inside, so two rectangles that touch share their border.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Grown about its centre until it is at least `minimum` in each direction.
  constexpr UiRect GrownTo(Vec2 minimum) const {
    UiRect r = *this;
    if (r.width < minimum.x) {
      r.x -= (minimum.x - r.width) * 0.5f;
      r.width = minimum.x;
    }
    if (r.height < minimum.y) {
      r.y -= (minimum.y - r.height) * 0.5f;
      r.height = minimum.y;
    }
    return r;
  }
};

}  // namespace ink
