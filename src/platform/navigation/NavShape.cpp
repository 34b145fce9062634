/*
 * Holds the geometry of a footprint that is a box, a circle or a polygon; `kind` decides which
 * fields count, and each query switches on it. Transformed carries a local shape into world space,
 * where a box comes out as a polygon. A bake first asks IsValid, then uses Bounds to pick the
 * candidate raster cells and Distance to decide each one. Distance is 0 anywhere inside a shape,
 * so interior cells are cut even with a margin of 0.
 */
#include "platform/navigation/NavShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ink {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The four corners of a box, counter-clockwise.
void BoxCorners(const NavShape& box, Vec2 (&out)[4]) {
  const float r = box.rotation * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  // Half the box's width and height as rotated vectors. Size (4, 2) turned 90 degrees gives hx (0,
  // 2) and hy (-1, 0), so the first corner lies at center + (1, -2).
  const Vec2 hx{cs * box.size.x * 0.5f, sn * box.size.x * 0.5f};
  const Vec2 hy{-sn * box.size.y * 0.5f, cs * box.size.y * 0.5f};
  out[0] = box.center - hx - hy;
  out[1] = box.center + hx - hy;
  out[2] = box.center + hx + hy;
  out[3] = box.center - hx + hy;
}

// Shoelace sum, positive for counter-clockwise outlines: a unit square gives 2. Starting j at the
// last point includes the closing edge.
float TwiceArea(const std::vector<Vec2>& pts) {
  float a = 0.0f;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) a += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  return a;
}

}  // namespace

NavShape NavShape::Box(Vec2 c, Vec2 s, float rotationDegrees) {
  NavShape shape;
  shape.kind = Kind::Box;
  shape.center = c;
  shape.size = s;
  shape.rotation = rotationDegrees;
  return shape;
}

NavShape NavShape::Circle(Vec2 c, float r) {
  NavShape shape;
  shape.kind = Kind::Circle;
  shape.center = c;
  shape.radius = r;
  return shape;
}

NavShape NavShape::Polygon(std::vector<Vec2> pts) {
  NavShape shape;
  shape.kind = Kind::Polygon;
  shape.points = std::move(pts);
  return shape;
}

NavShape NavShape::Transformed(const Affine2& m) const {
  switch (kind) {
    case Kind::Box: {
      // A transform with uneven scale can skew a rotated box, which center, size and rotation
      // could not express, so the corners are mapped one by one.
      Vec2 corners[4];
      BoxCorners(*this, corners);
      std::vector<Vec2> pts;
      pts.reserve(4);
      for (Vec2 c : corners) pts.push_back(m.Apply(c));
      return Polygon(std::move(pts));
    }
    case Kind::Circle: {
      // The result has to stay a circle, so the larger axis scale wins: radius 1 scaled by 2 and 3
      // becomes radius 3.
      const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
      return Circle(m.Apply(center), radius * std::max(sx, sy));
    }
    case Kind::Polygon: {
      std::vector<Vec2> pts;
      pts.reserve(points.size());
      for (Vec2 p : points) pts.push_back(m.Apply(p));
      return Polygon(std::move(pts));
    }
  }
  return *this;
}

bool NavShape::Contains(Vec2 p) const {
  switch (kind) {
    case Kind::Box: {
      // Turns the point back by the box's rotation, so plain half-size comparisons suffice; the
      // border counts as inside.
      const float r = -rotation * kDegToRad;
      const float cs = std::cos(r), sn = std::sin(r);
      const Vec2 d = p - center;
      const Vec2 local{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
      return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
    }
    case Kind::Circle:
      return (p - center).SqrLength() <= radius * radius;
    case Kind::Polygon: {
      // Even-odd rule, so concave outlines work and the winding does not matter.
      bool inside = false;
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i], b = points[j];
        // The first test passes only when the edge's ends lie on different sides of p.y, so the
        // division never meets a zero height. A vertex exactly at p.y counts as below, which keeps
        // two edges sharing it from both being counted when the outline merely passes through.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      return inside;
    }
  }
  return false;
}

float NavShape::Distance(Vec2 p) const {
  switch (kind) {
    case Kind::Box: {
      const float r = -rotation * kDegToRad;
      const float cs = std::cos(r), sn = std::sin(r);
      const Vec2 d = p - center;
      // How far the point sticks out past each side, 0 when within it. For size (2, 2) and a local
      // point (4, 5) that is 3 and 4, a distance of 5.
      const float dx = std::max(std::fabs(cs * d.x - sn * d.y) - size.x * 0.5f, 0.0f);
      const float dy = std::max(std::fabs(sn * d.x + cs * d.y) - size.y * 0.5f, 0.0f);
      return std::hypot(dx, dy);
    }
    case Kind::Circle:
      return std::max((p - center).Length() - radius, 0.0f);
    case Kind::Polygon: {
      // The loop below measures only to the outline, so interior points must be answered first.
      if (Contains(p)) return 0.0f;
      float best = std::numeric_limits<float>::max();
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], ab = points[i] - points[j];
        const float len2 = ab.SqrLength();
        // Clamping keeps the nearest point on the segment rather than its endless line. Repeated
        // points give an edge of zero length, where t = 0 avoids dividing by zero.
        const float t = len2 > 0.0f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (p - (a + ab * t)).SqrLength());
      }
      return std::sqrt(best);
    }
  }
  return 0.0f;
}

void NavShape::Bounds(Vec2& min, Vec2& max) const {
  switch (kind) {
    case Kind::Circle:
      min = center - Vec2{radius, radius};
      max = center + Vec2{radius, radius};
      return;
    case Kind::Box: {
      Vec2 corners[4];
      BoxCorners(*this, corners);
      min = max = corners[0];
      for (Vec2 c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
      }
      return;
    }
    case Kind::Polygon:
      // Starting from a real point keeps the origin out of the box; only an empty polygon
      // collapses to it.
      min = max = points.empty() ? Vec2{} : points[0];
      for (Vec2 c : points) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
      }
      return;
  }
}

bool NavShape::IsValid() const {
  switch (kind) {
    case Kind::Box:
      return Finite(center) && Finite(size) && std::isfinite(rotation) && size.x > 0.0f && size.y > 0.0f;
    case Kind::Circle:
      return Finite(center) && std::isfinite(radius) && radius > 0.0f;
    case Kind::Polygon:
      if (points.size() < 3) return false;
      for (Vec2 p : points)
        if (!Finite(p)) return false;
      // Points on one line enclose nothing and are refused, as is a crossed outline whose halves
      // cancel out; the absolute value accepts either winding.
      return std::fabs(TwiceArea(points)) > 1e-8f;
  }
  return false;
}

}  // namespace ink
