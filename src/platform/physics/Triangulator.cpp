/*
 * Cuts an outline into counter-clockwise triangles by clipping ears: left-turning corners that
 * hold no other vertex. Triangulate takes the winding from SignedArea and removes corners from a
 * ring of indices, so the outline itself is left alone. Cross decides both the turn at a corner
 * and, through InTriangle, whether a vertex blocks it.
 */
#include "platform/physics/Triangulator.h"

#include <cstddef>

namespace ink {

namespace {

// Twice the signed area of o, a, b: positive for a left turn, zero for points in line. (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Expects a, b, c counter-clockwise. A point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float Triangulator::SignedArea(std::span<const Vec2> polygon) {
  float twice = 0.0f;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

bool Triangulator::IsConvex(std::span<const Vec2> polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
    // A corner in line with its neighbours has no turn, so it does not set the sign.
    if (c == 0.0f) continue;
    int s = c > 0.0f ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

bool Triangulator::Triangulate(std::span<const Vec2> polygon, std::vector<Vec2>& out) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  // Work on indices in counter-clockwise order, so an ear is a left turn with no other vertex inside.
  std::vector<size_t> ring(n);
  const bool ccw = SignedArea(polygon) > 0.0f;
  // A clockwise outline of four is walked as 3, 2, 1, 0.
  for (size_t i = 0; i < n; ++i) ring[i] = ccw ? i : n - 1 - i;
  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    const size_t m = ring.size();
    if (guard++ > m) return false;  // a full lap without an ear: the outline crosses itself
    Vec2 a = polygon[ring[(i + m - 1) % m]], b = polygon[ring[i % m]], c = polygon[ring[(i + 1) % m]];
    bool ear = Cross(a, b, c) > 0.0f;
    for (size_t k = 0; ear && k < m; ++k) {
      size_t idx = ring[k];
      if (idx == ring[(i + m - 1) % m] || idx == ring[i % m] || idx == ring[(i + 1) % m]) continue;
      if (InTriangle(polygon[idx], a, b, c)) ear = false;
    }
    if (ear) {
      out.insert(out.end(), {a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % m;
    }
  }
  Vec2 a = polygon[ring[0]], b = polygon[ring[1]], c = polygon[ring[2]];
  // A last triangle without area is dropped, and the result is still true.
  if (Cross(a, b, c) > 0.0f) out.insert(out.end(), {a, b, c});
  return true;
}

}  // namespace ink
