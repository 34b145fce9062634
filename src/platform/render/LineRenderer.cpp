#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"

namespace ink {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMinTurn = 0.02f;  // radians; straighter joins need no fill

Vec2 Direction(Vec2 a, Vec2 b) { return (b - a).Normalized(); }
float Angle(Vec2 v) { return std::atan2(v.y, v.x); }
}  // namespace

LineRenderer::LineRenderer(const LineRenderer& other)
    : Graphic(other),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      colorGradient(other.colorGradient),
      useWorldSpace(other.useWorldSpace),
      positions_(other.positions_) {}

void LineRenderer::Reserve(int points) {
  if (points <= 0) return;
  const size_t n = static_cast<size_t>(points);
  positions_.reserve(n);
  distance_.reserve(n);
  vertexMark_.reserve(n + 1);
  indexMark_.reserve(n + 1);
  // A point brings a segment (8 vertices) and a join (a fan of up to a dozen), plus the caps.
  vertices_.reserve(n * 40 + 64);
  indices_.reserve(n * 100 + 192);
}

void LineRenderer::Clear() {
  positions_.clear();
  vertices_.clear();
  indices_.clear();
  distance_.clear();
  vertexMark_.clear();
  indexMark_.clear();
  dirtyFrom_ = 0;
  builtPixelsPerUnit_ = 0.0f;
  builtStartWidth_ = -1.0f;
  builtEndWidth_ = -1.0f;
  feather_ = 0.0f;
}

void LineRenderer::Invalidate(int fromPoint) { dirtyFrom_ = std::min(dirtyFrom_, std::max(0, fromPoint - 1)); }

void LineRenderer::SetPositionCount(int count) {
  count = std::max(0, count);
  const int old = PositionCount();
  if (count == old) return;
  // Growing turns the old last point into a join; shrinking makes a new last point.
  Invalidate(std::min(old, count));
  positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec2 position) {
  if (index < 0 || index >= PositionCount()) {
    Log::Warning("LineRenderer: position " + std::to_string(index) + " is out of range (count " +
                 std::to_string(PositionCount()) + ")");
    return;
  }
  if (positions_[static_cast<size_t>(index)] == position) return;
  positions_[static_cast<size_t>(index)] = position;
  Invalidate(index);
}

Vec2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) {
    Log::Warning("LineRenderer: position " + std::to_string(index) + " is out of range (count " +
                 std::to_string(PositionCount()) + ")");
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec2> positions) {
  positions_.assign(positions.begin(), positions.end());
  dirtyFrom_ = 0;
}

float LineRenderer::WidthAt(int point) const {
  if (startWidth == endWidth) return startWidth;
  const float total = distance_.empty() ? 0.0f : distance_.back();
  const float t = total > 0.0f ? distance_[static_cast<size_t>(point)] / total : 0.0f;
  return startWidth + (endWidth - startWidth) * t;
}

int LineRenderer::Add(Vec2 p, float along, float alpha) {
  vertices_.push_back({p, along, alpha});
  return static_cast<int>(vertices_.size()) - 1;
}

void LineRenderer::EmitFan(Vec2 centre, float radius, float fromAngle, float sweep, float along) {
  if (radius <= 0.0f) return;
  const float core = std::max(0.0f, radius - feather_ * 0.5f), soft = radius + feather_ * 0.5f;
  const int full = Geometry::CircleSegments(radius * builtPixelsPerUnit_);
  const int segments = std::max(1, static_cast<int>(std::ceil(full * std::fabs(sweep) / (2.0f * kPi))));
  const int c = Add(centre, along, 1.0f);
  const int ring = static_cast<int>(vertices_.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = fromAngle + sweep * float(i) / float(segments);
    const Vec2 dir{std::cos(a), std::sin(a)};
    Add(centre + dir * core, along, 1.0f);
    Add(centre + dir * soft, along, 0.0f);
  }
  for (int i = 0; i < segments; ++i) {
    const int p = ring + 2 * i, q = p + 2;
    indices_.insert(indices_.end(), {c, p, q, p, q, q + 1, p, q + 1, p + 1});
  }
}

void LineRenderer::EmitQuad(int a, int b) {
  const Vec2 d = Direction(positions_[static_cast<size_t>(a)], positions_[static_cast<size_t>(b)]);
  if (d.SqrLength() == 0.0f) return;  // a repeated point: the joins around it cover the spot
  // Neighbouring pieces meet at slightly different angles and rasterisers leave hairline cracks between such
  // edges; a pixel of overlap at each end closes them.
  const Vec2 pa = positions_[static_cast<size_t>(a)] - d * feather_;
  const Vec2 pb = positions_[static_cast<size_t>(b)] + d * feather_;
  const Vec2 n{-d.y, d.x};
  const float da = distance_[static_cast<size_t>(a)], db = distance_[static_cast<size_t>(b)];
  const float ha = WidthAt(a) * 0.5f, hb = WidthAt(b) * 0.5f, f = feather_ * 0.5f;
  const float ca = std::max(0.0f, ha - f), cb = std::max(0.0f, hb - f);
  // Across the segment: soft left, core left, core right, soft right.
  const int base = static_cast<int>(vertices_.size());
  Add(pa + n * (ha + f), da, 0.0f);
  Add(pa + n * ca, da, 1.0f);
  Add(pa - n * ca, da, 1.0f);
  Add(pa - n * (ha + f), da, 0.0f);
  Add(pb + n * (hb + f), db, 0.0f);
  Add(pb + n * cb, db, 1.0f);
  Add(pb - n * cb, db, 1.0f);
  Add(pb - n * (hb + f), db, 0.0f);
  for (int k = 0; k < 3; ++k) {
    const int a0 = base + k, a1 = base + k + 1, b0 = base + 4 + k, b1 = base + 5 + k;
    indices_.insert(indices_.end(), {a0, a1, b1, a0, b1, b0});
  }
}

void LineRenderer::EmitCap(int point, Vec2 direction) {
  const Vec2 p = positions_[static_cast<size_t>(point)];
  const float along = distance_[static_cast<size_t>(point)];
  const float r = WidthAt(point) * 0.5f;
  if (direction.SqrLength() == 0.0f) {
    EmitFan(p, r, 0.0f, 2.0f * kPi, along);
    return;
  }
  // Half a disc on the far side of the end (`direction` points away from the line), right normal to left.
  EmitFan(p, r, Angle(Vec2{direction.y, -direction.x}), kPi, along);
}

void LineRenderer::EmitStep(int step) {
  const int n = PositionCount();
  if (step == 0) {
    EmitCap(0, n > 1 ? Direction(positions_[1], positions_[0]) : Vec2{});
    return;
  }
  EmitQuad(step - 1, step);
  if (step + 1 >= n) return;
  const Vec2 d0 = Direction(positions_[static_cast<size_t>(step - 1)], positions_[static_cast<size_t>(step)]);
  const Vec2 d1 = Direction(positions_[static_cast<size_t>(step)], positions_[static_cast<size_t>(step + 1)]);
  const Vec2 p = positions_[static_cast<size_t>(step)];
  const float along = distance_[static_cast<size_t>(step)];
  const float r = WidthAt(step) * 0.5f;
  if (d0.SqrLength() == 0.0f || d1.SqrLength() == 0.0f) {
    EmitFan(p, r, 0.0f, 2.0f * kPi, along);
    return;
  }
  const float turn = std::atan2(d0.x * d1.y - d0.y * d1.x, Vec2::Dot(d0, d1));
  if (std::fabs(turn) < kMinTurn) return;
  // The gap opens on the outer side of the turn: the right side on a left turn, the left on a right turn.
  const Vec2 outer = turn > 0.0f ? Vec2{d0.y, -d0.x} : Vec2{-d0.y, d0.x};
  EmitFan(p, r, Angle(outer), turn, along);
}

void LineRenderer::UpdateMesh(float pixelsPerUnit) {
  const int n = PositionCount();
  const bool scaleChanged = builtPixelsPerUnit_ <= 0.0f || std::fabs(pixelsPerUnit / builtPixelsPerUnit_ - 1.0f) > 0.2f;
  const bool widthsChanged = startWidth != builtStartWidth_ || endWidth != builtEndWidth_;
  if (scaleChanged || widthsChanged || startWidth != endWidth) dirtyFrom_ = 0;
  if (dirtyFrom_ >= n && !vertexMark_.empty() && static_cast<int>(vertexMark_.size()) == n) return;
  if (scaleChanged) builtPixelsPerUnit_ = std::max(pixelsPerUnit, 1e-3f);
  builtStartWidth_ = startWidth;
  builtEndWidth_ = endWidth;
  feather_ = 1.0f / builtPixelsPerUnit_;

  const int from = std::clamp(dirtyFrom_, 0, std::max(0, n - 1));
  distance_.resize(static_cast<size_t>(n));
  for (int i = std::max(from, 0); i < n; ++i)
    distance_[static_cast<size_t>(i)] =
        i == 0 ? 0.0f
               : distance_[static_cast<size_t>(i - 1)] +
                     Vec2::Distance(positions_[static_cast<size_t>(i - 1)], positions_[static_cast<size_t>(i)]);

  // Cut back to where the first changed step began, then emit from there; the end cap always goes last.
  if (from < static_cast<int>(vertexMark_.size())) {
    vertices_.resize(static_cast<size_t>(vertexMark_[static_cast<size_t>(from)]));
    indices_.resize(static_cast<size_t>(indexMark_[static_cast<size_t>(from)]));
  } else {
    vertices_.clear();
    indices_.clear();
  }
  vertexMark_.resize(static_cast<size_t>(std::min(from, n)));
  indexMark_.resize(vertexMark_.size());
  for (int step = from; step < n; ++step) {
    vertexMark_.push_back(static_cast<int>(vertices_.size()));
    indexMark_.push_back(static_cast<int>(indices_.size()));
    EmitStep(step);
  }
  // A single point shows as a dot: its start step drew the whole disc.
  if (n > 1) EmitCap(n - 1, Direction(positions_[static_cast<size_t>(n - 2)], positions_[static_cast<size_t>(n - 1)]));
  dirtyFrom_ = n;
}

void LineRenderer::WriteVertices(const Affine2& toScreen, Geometry& out) {
  const float pixelsPerUnit = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
  UpdateMesh(pixelsPerUnit);
  if (indices_.empty()) return;
  const float total = distance_.empty() ? 0.0f : distance_.back();
  const float invTotal = total > 0.0f ? 1.0f / total : 0.0f;
  const bool flat = colorGradient.IsConstant();
  // A fan's vertices, and a segment's four at either end, share their distance along the line, and every vertex
  // is either solid or clear: the gradient is read once a run and each shade of it converted once.
  Color runColor = colorGradient.Evaluate(0.0f);
  float runAlong = 0.0f;
  bool inRun = false;
  struct Shade {
    float alpha;
    SDL_Color color;
  };
  Shade shades[2];
  int shadeCount = 0;
  const int base = out.VertexCount();
  for (const MeshVertex& v : vertices_) {
    if (!flat && (!inRun || v.along != runAlong)) {
      runColor = colorGradient.Evaluate(v.along * invTotal);
      runAlong = v.along;
      inRun = true;
      shadeCount = 0;
    }
    int s = 0;
    while (s < shadeCount && shades[s].alpha != v.alpha) ++s;
    if (s == shadeCount) {
      Color c = runColor;
      c.a *= v.alpha;
      s = std::min(shadeCount, 1);
      shades[s] = {v.alpha, Renderer::ToSdl(c)};
      shadeCount = s + 1;
    }
    out.AddVertex(toScreen.Apply(v.position), shades[s].color);
  }
  out.AddTriangles(std::span<const int>(indices_.data(), indices_.size() - indices_.size() % 3), base);
}

void LineRenderer::Draw(Renderer& renderer) {
  Camera* camera = Camera::Main();
  if (!camera || positions_.empty()) return;
  const Affine2 toScreen =
      useWorldSpace ? camera->WorldToScreenMatrix() : camera->WorldToScreenMatrix() * transform().LocalToWorld();
  WriteVertices(toScreen, renderer.Batch(nullptr));
}

}  // namespace ink
