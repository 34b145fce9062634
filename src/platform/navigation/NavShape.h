#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Vec2.h"

namespace ink {

// The footprint of a static obstacle in the level's x-y plane: a rectangle (turned or not), a circle, or a
// simple polygon (any winding, concave allowed, edges must not cross).
struct NavShape {
  enum class Kind : uint8_t { Box, Circle, Polygon };

  Kind kind = Kind::Box;
  Vec2 center{};            // box and circle
  Vec2 size{1.0f, 1.0f};    // box: full width and height
  float rotation = 0.0f;    // box: degrees, counter-clockwise
  float radius = 0.5f;      // circle
  std::vector<Vec2> points; // polygon

  static NavShape Box(Vec2 center, Vec2 size, float rotationDegrees = 0.0f);
  static NavShape Circle(Vec2 center, float radius);
  static NavShape Polygon(std::vector<Vec2> points);

  // The same footprint carried through a local-to-world map. A box becomes a polygon (it may be sheared); a
  // circle keeps its shape and takes the larger of the two scales, so it never shrinks.
  NavShape Transformed(const Affine2& toWorld) const;
  bool Contains(Vec2 p) const;
  // How far p lies outside the footprint; 0 on or inside it.
  float Distance(Vec2 p) const;
  // Axis-aligned bounds; only meaningful for a valid shape.
  void Bounds(Vec2& min, Vec2& max) const;
  // Finite numbers, a positive size or radius, a polygon of at least three corners enclosing some area.
  bool IsValid() const;
};

}  // namespace ink
