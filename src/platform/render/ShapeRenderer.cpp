/*
 * Turns a shape's description into a convex outline and draws it as untextured triangles. The
 * setters only store fields and return the object for chaining; nothing is computed until Draw,
 * which asks Contour for local points, maps them to the screen in place, and adds fill and outline
 * to the renderer's gathered batch. The points live in one buffer shared by all shapes, so its
 * content is good only until the next shape draws.
 */
#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"

namespace ink {

namespace {
constexpr float kPi = 3.14159265358979f;

// Shared by every shape: drawing happens on the main thread only, one shape at a time.
std::vector<Vec2>& Scratch() {
  // Contour clears the vector but keeps its capacity, so later shapes reuse the memory. Four arcs
  // of 48 segments need 196 points, well within 512.
  static std::vector<Vec2> points = [] {
    std::vector<Vec2> v;
    v.reserve(512);
    return v;
  }();
  return points;
}

// Appends segments + 1 points, both ends included; callers closing a full turn must drop the
// repeated last one.
void AddArc(std::vector<Vec2>& out, Vec2 centre, Vec2 radii, float from, float to, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float a = from + (to - from) * float(i) / float(segments);
    out.push_back(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
  }
}

int ArcSegments(float radius, float angle, float pointsPerUnit) {
  // Arc length times density, rounded up. A quarter turn of radius 0.2 at 25 points per unit is
  // 7.85, so 8 segments; a full turn of radius 1 would be 158 and is held to 48. A zero radius
  // still gives 2.
  return std::clamp(static_cast<int>(std::ceil(radius * angle * pointsPerUnit)), 2, 48);
}
}  // namespace

ShapeRenderer& ShapeRenderer::SetCircle(float radius) {
  kind = ShapeKind::Circle;
  size = {radius * 2.0f, radius * 2.0f};
  return *this;
}

ShapeRenderer& ShapeRenderer::SetEllipse(Vec2 fullSize) {
  kind = ShapeKind::Ellipse;
  size = fullSize;
  return *this;
}

ShapeRenderer& ShapeRenderer::SetRectangle(Vec2 fullSize) {
  kind = ShapeKind::Rectangle;
  size = fullSize;
  return *this;
}

ShapeRenderer& ShapeRenderer::SetRoundedRectangle(Vec2 fullSize, float radius) {
  kind = ShapeKind::RoundedRectangle;
  size = fullSize;
  // Stored as given; Contour limits it to the size in force when drawing.
  cornerRadius = radius;
  return *this;
}

ShapeRenderer& ShapeRenderer::SetCapsule(Vec2 fullSize) {
  kind = ShapeKind::Capsule;
  size = fullSize;
  return *this;
}

ShapeRenderer& ShapeRenderer::SetPolygon(std::vector<Vec2> contour) {
  kind = ShapeKind::Polygon;
  points = std::move(contour);
  return *this;
}

ShapeRenderer& ShapeRenderer::SetColor(Color c) {
  color = c;
  return *this;
}

ShapeRenderer& ShapeRenderer::SetOutline(Color c, float width) {
  outlineColor = c;
  outlineWidth = width;
  return *this;
}

void ShapeRenderer::Contour(std::vector<Vec2>& out, float pointsPerUnit) const {
  out.clear();
  // A negative size gives the same shape as its positive counterpart.
  const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  switch (kind) {
    case ShapeKind::Circle: {
      const float r = half.x;
      AddArc(out, offset, {r, r}, 0.0f, 2.0f * kPi, ArcSegments(r, 2.0f * kPi, pointsPerUnit));
      out.pop_back();  // the arc's last point repeats its first
      break;
    }
    case ShapeKind::Ellipse: {
      // The longer half axis sets the point count, so a flat ellipse is cut as finely as the
      // circle around it.
      const float r = std::max(half.x, half.y);
      AddArc(out, offset, half, 0.0f, 2.0f * kPi, ArcSegments(r, 2.0f * kPi, pointsPerUnit));
      out.pop_back();
      break;
    }
    case ShapeKind::Rectangle:
      out.push_back(offset + Vec2{-half.x, -half.y});
      out.push_back(offset + Vec2{half.x, -half.y});
      out.push_back(offset + Vec2{half.x, half.y});
      out.push_back(offset + Vec2{-half.x, half.y});
      break;
    case ShapeKind::RoundedRectangle:
    case ShapeKind::Capsule: {
      const float r = kind == ShapeKind::Capsule ? std::min(half.x, half.y)
                                                 : std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
      // Centres of the corner arcs, relative to the middle. A 4 by 2 capsule has r = 1 and inner =
      // (1, 0), so its four quarter arcs pair up into two round ends. As r never exceeds the
      // shorter half side, inner is not negative.
      const Vec2 inner{half.x - r, half.y - r};
      const int n = ArcSegments(r, kPi * 0.5f, pointsPerUnit);
      // The arcs follow one another in rising angle; the straight sides are simply the gaps
      // between one arc's end and the next one's start.
      AddArc(out, offset + Vec2{inner.x, -inner.y}, {r, r}, -kPi * 0.5f, 0.0f, n);
      AddArc(out, offset + Vec2{inner.x, inner.y}, {r, r}, 0.0f, kPi * 0.5f, n);
      AddArc(out, offset + Vec2{-inner.x, inner.y}, {r, r}, kPi * 0.5f, kPi, n);
      AddArc(out, offset + Vec2{-inner.x, -inner.y}, {r, r}, kPi, kPi * 1.5f, n);
      // Corners of zero radius or straight sides of zero length leave repeated points; drop them.
      out.erase(std::unique(out.begin(), out.end(),
                            [](Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-12f; }),
                out.end());
      // std::unique compares neighbours only, so the closing pair is checked here; it coincides
      // when inner.x is zero, as in a square capsule.
      if (out.size() > 1 && (out.front() - out.back()).SqrLength() < 1e-12f) out.pop_back();
      break;
    }
    // Copied, because Draw overwrites the buffer with screen positions.
    case ShapeKind::Polygon: out.assign(points.begin(), points.end()); break;
  }
}

void ShapeRenderer::Draw(Renderer& renderer) {
  Camera* camera = Camera::Main();
  if (!camera) return;
  const Affine2 toScreen = camera->WorldToScreenMatrix() * transform().LocalToWorld();
  // Pixels per local unit along the larger axis decide how finely curves are cut.
  const float scale = std::sqrt(std::max(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c), 1e-12f));
  std::vector<Vec2>& contour = Scratch();
  Contour(contour, scale / 4.0f);  // about one point every four pixels of edge
  // A polygon whose points were never set ends here.
  if (contour.size() < 3) return;
  for (Vec2& p : contour) p = toScreen.Apply(p);
  Geometry& g = renderer.Batch(nullptr);
  // The fill goes in before the outline, so the outline's inner half covers the fill's edge.
  if (color.a > 0.0f) g.FillConvex(contour, Renderer::ToSdl(color));
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f)
    g.StrokeClosed(contour, outlineWidth * scale, Renderer::ToSdl(outlineColor));
}

}  // namespace ink
