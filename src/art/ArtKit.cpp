/*
 * Gives the art builders their common steps: attaching child objects and renderers to a scene
 * object, adjusting colours, and computing contours as plain point lists. The functions keep no
 * state of their own, so equal arguments give equal colours, numbers and points. Contours come
 * back without a repeated closing point, while open curves and arcs include both of their ends.
 */
#include "art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace ink {

namespace {
constexpr float kPi = 3.14159265358979f;
}

SceneObject* ArtKit::Child(SceneObject& parent, const std::string& name, Vec2 localPosition) {
  SceneObject* o = Engine::Instance().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition(localPosition);
  return o;
}

SpriteRenderer* ArtKit::AddSprite(SceneObject& object, std::shared_ptr<const VectorArt> art, int sortingLayer,
                                  int orderInLayer) {
  auto* s = object.AddComponent<SpriteRenderer>();
  s->art = std::move(art);
  s->sortingLayer = sortingLayer;
  s->orderInLayer = orderInLayer;
  return s;
}

ShapeRenderer* ArtKit::AddShape(SceneObject& object, int sortingLayer, int orderInLayer) {
  auto* s = object.AddComponent<ShapeRenderer>();
  s->sortingLayer = sortingLayer;
  s->orderInLayer = orderInLayer;
  return s;
}

Color ArtKit::Shade(Color c, float k) {
  // Above 1 the excess is the share of the way to white: k = 1.28 turns 0.44 into 0.44 + 0.56 *
  // 0.28, about 0.60. From k = 2 on the result is plain white.
  if (k <= 1.0f) return {c.r * k, c.g * k, c.b * k, c.a};
  const float t = std::min(k - 1.0f, 1.0f);
  return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

Color ArtKit::WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

float ArtKit::Hash(int a, int b) {
  // Unsigned arithmetic, so overflow wraps and negative arguments are fine.
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u ^ (static_cast<uint32_t>(b) + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, and both 0 and 1 can come out.
  return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

// 1.5 gives "150". Lengths that round to the same hundredth share a key, and so a cached picture.
std::string ArtKit::Key(float units) { return std::to_string(std::lround(units * 100.0f)); }

std::string ArtKit::Key(Vec2 size) { return Key(size.x) + "x" + Key(size.y); }

std::vector<Vec2> ArtKit::EllipseSlice(Vec2 centre, Vec2 radii, float x0, float x1, int segments) {
  std::vector<Vec2> top, out;
  segments = std::max(segments, 1);
  // Keeps the slice within the ellipse. The max under the root below guards against rounding that
  // takes u just past 1.
  x0 = std::clamp(x0, centre.x - radii.x, centre.x + radii.x);
  x1 = std::clamp(x1, centre.x - radii.x, centre.x + radii.x);
  for (int i = 0; i <= segments; ++i) {
    const float x = x0 + (x1 - x0) * float(i) / float(segments);
    const float u = (x - centre.x) / radii.x;
    top.push_back({x, centre.y + radii.y * std::sqrt(std::max(0.0f, 1.0f - u * u))});
  }
  out = top;
  // The lower edge is the upper one reflected about the centre and walked backwards, so the
  // contour goes round without crossing itself.
  for (auto it = top.rbegin(); it != top.rend(); ++it) out.push_back({it->x, 2.0f * centre.y - it->y});
  return out;
}

std::vector<Vec2> ArtKit::Star(Vec2 centre, float outer, float inner, int points, float rotationDegrees) {
  std::vector<Vec2> out;
  points = std::max(points, 2);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, so five points make ten corners, 36 degrees apart.
    const float a = (90.0f + rotationDegrees) * kPi / 180.0f + float(i) * kPi / float(points);
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return out;
}

std::vector<Vec2> ArtKit::Curve(Vec2 a, Vec2 c, Vec2 b, int segments) {
  std::vector<Vec2> out;
  segments = std::max(segments, 1);
  for (int i = 0; i <= segments; ++i) {
    const float t = float(i) / float(segments);
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 1/4, 1/2 and 1/4: the curve goes halfway towards c and does not
    // touch it.
    out.push_back(a * (u * u) + c * (2.0f * u * t) + b * (t * t));
  }
  return out;
}

std::vector<Vec2> ArtKit::Mirrored(const std::vector<Vec2>& points) {
  std::vector<Vec2> out = points;
  // The order of the points stays, so the contour's winding is reversed.
  for (Vec2& p : out) p.x = -p.x;
  return out;
}

std::vector<Vec2> ArtKit::EllipseArc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees, int segments) {
  std::vector<Vec2> out;
  segments = std::max(segments, 1);
  for (int i = 0; i <= segments; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * float(i) / float(segments)) * kPi / 180.0f;
    out.push_back(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
  }
  return out;
}

std::vector<Vec2> ArtKit::Drop(Vec2 centre, float radius, int segments) {
  std::vector<Vec2> out;
  segments = std::max(segments, 6);
  // x = r sin t sin(t/2), y = r cos t: a point at the top (t = 0) and a round bottom (t = pi).
  for (int i = 0; i < segments; ++i) {
    // Stops one step short of the full turn, where the first point would be repeated.
    const float t = 2.0f * kPi * float(i) / float(segments);
    out.push_back(centre + Vec2{radius * std::sin(t) * std::sin(t * 0.5f), radius * 1.25f * std::cos(t)});
  }
  return out;
}

}  // namespace ink
