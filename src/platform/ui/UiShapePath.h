#pragma once

#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace ink {

// Outlines of the UI shapes inside a rectangle, in the rectangle's own units. `pixelsPerUnit` sets how finely
// curves are cut, so a small button is not cut into more segments than it has pixels.
class UiShapePath {
 public:
  // Writes the outline into `out` (cleared first); answers whether it is star-shaped about the average of its
  // vertices (see UiMesh::FillPolygon).
  static bool Build(UiShape shape, const UiRect& rect, float cornerRadius, float pixelsPerUnit, std::vector<Vec2>& out);

  static void RoundedRect(const UiRect& rect, float radius, float pixelsPerUnit, std::vector<Vec2>& out);
  static void Ellipse(const UiRect& rect, float pixelsPerUnit, std::vector<Vec2>& out);
  static void Star(const UiRect& rect, float innerRatio, std::vector<Vec2>& out);
  // The outline of a polyline drawn `thickness` wide (mitred joints, square ends).
  static void ThickPolyline(const Vec2* points, int count, float thickness, std::vector<Vec2>& out);
};

}  // namespace ink
