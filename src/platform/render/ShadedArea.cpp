/*
 * Measures how much of a triangle, a triangle list or a rectangle lies inside a viewport. Lists go
 * one triangle at a time through Triangle, which returns the plain area when nothing sticks out
 * and otherwise cuts the shape against the four viewport edges in turn. Rectangles need only the
 * overlap of two intervals. Nothing is kept between calls, and triangles that overlap each other
 * are each counted in full.
 */
#include "platform/render/ShadedArea.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// A triangle clipped by four edges gains at most one corner per edge.
constexpr int kMaxCorners = 7;

struct Polygon {
  SDL_FPoint corners[kMaxCorners];
  int count = 0;
};

// Keeps the part of `in` where inside(p) holds, for one straight edge given by where a segment crosses it.
template <typename Inside, typename Cross>
Polygon ClipAgainst(const Polygon& in, const Inside& inside, const Cross& cross) {
  Polygon out;
  for (int i = 0; i < in.count; ++i) {
    const SDL_FPoint p = in.corners[i];
    const SDL_FPoint q = in.corners[(i + 1) % in.count];
    const bool pIn = inside(p), qIn = inside(q);
    // Corners are emitted in walking order, so the result stays a closed outline. Cutting (-2,0),
    // (2,0), (2,4) at x >= 0 gives (0,0), (2,0), (2,4), (0,2), and the area drops from 8 to 6.
    if (pIn) out.corners[out.count++] = p;
    if (pIn != qIn && out.count < kMaxCorners) out.corners[out.count++] = cross(p, q);
  }
  return out;
}

// Where the segment p-q meets the line at coordinate `at` of axis x (or y).
SDL_FPoint CrossX(SDL_FPoint p, SDL_FPoint q, float at) {
  // Called only when p and q lie on different sides of the edge, so their x differ and the divisor
  // is not zero.
  const float t = (at - p.x) / (q.x - p.x);
  return {at, p.y + (q.y - p.y) * t};
}

SDL_FPoint CrossY(SDL_FPoint p, SDL_FPoint q, float at) {
  const float t = (at - p.y) / (q.y - p.y);
  return {p.x + (q.x - p.x) * t, at};
}

// Shoelace sum; its sign depends on the winding, which the absolute value removes.
double Area(const Polygon& p) {
  double twice = 0.0;
  for (int i = 0; i < p.count; ++i) {
    const SDL_FPoint a = p.corners[i], b = p.corners[(i + 1) % p.count];
    twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
  }
  return std::abs(twice) * 0.5;
}

}  // namespace

double ShadedArea::Triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_FRect& viewport) {
  const float x0 = viewport.x, x1 = viewport.x + viewport.w, y0 = viewport.y, y1 = viewport.y + viewport.h;
  Polygon p;
  p.corners[0] = a;
  p.corners[1] = b;
  p.corners[2] = c;
  p.count = 3;
  // Wholly inside, the common case: no clipping.
  const bool inside = std::min({a.x, b.x, c.x}) >= x0 && std::max({a.x, b.x, c.x}) <= x1 &&
                      std::min({a.y, b.y, c.y}) >= y0 && std::max({a.y, b.y, c.y}) <= y1;
  if (inside) return Area(p);
  p = ClipAgainst(p, [&](SDL_FPoint v) { return v.x >= x0; }, [&](SDL_FPoint u, SDL_FPoint v) { return CrossX(u, v, x0); });
  p = ClipAgainst(p, [&](SDL_FPoint v) { return v.x <= x1; }, [&](SDL_FPoint u, SDL_FPoint v) { return CrossX(u, v, x1); });
  p = ClipAgainst(p, [&](SDL_FPoint v) { return v.y >= y0; }, [&](SDL_FPoint u, SDL_FPoint v) { return CrossY(u, v, y0); });
  p = ClipAgainst(p, [&](SDL_FPoint v) { return v.y <= y1; }, [&](SDL_FPoint u, SDL_FPoint v) { return CrossY(u, v, y1); });
  // A triangle wholly outside loses its corners on the way.
  return p.count < 3 ? 0.0 : Area(p);
}

double ShadedArea::Triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             const SDL_FRect& viewport) {
  double total = 0.0;
  const size_t corners = indices.empty() ? vertices.size() : indices.size();
  // One or two corners left over at the end make no triangle.
  for (size_t i = 0; i + 2 < corners; i += 3) {
    // A negative index becomes a huge size_t, so the range check below skips it too.
    const size_t ia = indices.empty() ? i : size_t(indices[i]);
    const size_t ib = indices.empty() ? i + 1 : size_t(indices[i + 1]);
    const size_t ic = indices.empty() ? i + 2 : size_t(indices[i + 2]);
    if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;  // SDL refuses these too
    total += Triangle(vertices[ia].position, vertices[ib].position, vertices[ic].position, viewport);
  }
  return total;
}

double ShadedArea::Rect(const SDL_FRect& rect, const SDL_FRect& viewport) {
  const float w = std::min(rect.x + rect.w, viewport.x + viewport.w) - std::max(rect.x, viewport.x);
  const float h = std::min(rect.y + rect.h, viewport.y + viewport.h) - std::max(rect.y, viewport.y);
  // Both sides are tested because two negative overlaps would multiply to a positive area.
  return w > 0.0f && h > 0.0f ? double(w) * double(h) : 0.0;
}

}  // namespace ink
