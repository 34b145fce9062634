#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace ink {

// How a vector shape is filled: one colour, or a gradient in the art's own units.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from = Color::White();  // solid colour; the gradient's colour at `start` (linear) or the centre (radial)
  Color to = Color::White();    // the gradient's colour at `end` (linear) or at `radius` from the centre (radial)
  Vec2 start{};                 // linear: where `from` is; radial: the centre
  Vec2 end{0.0f, 1.0f};         // linear: where `to` is
  float radius = 1.0f;          // radial

  constexpr Paint() = default;
  constexpr Paint(Color c) : from(c), to(c) {}  // NOLINT: a colour reads as its solid paint

  static constexpr Paint Solid(Color c) { return Paint(c); }
  static constexpr Paint Linear(Vec2 start, Color from, Vec2 end, Color to) {
    Paint p(from);
    p.kind = Kind::Linear;
    p.to = to;
    p.start = start;
    p.end = end;
    return p;
  }
  static constexpr Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    Paint p(inner);
    p.kind = Kind::Radial;
    p.to = outer;
    p.start = centre;
    p.radius = radius;
    return p;
  }
  // A top-lit vertical gradient: `top` at y = `topY`, `bottom` at y = `bottomY`.
  static constexpr Paint Vertical(float topY, Color top, float bottomY, Color bottom) {
    return Linear({0.0f, topY}, top, {0.0f, bottomY}, bottom);
  }

  Color At(Vec2 p) const;
};

}  // namespace ink
