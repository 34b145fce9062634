/*
 * Turns outlines in screen pixels into triangles with soft edges and appends them to the
 * renderer's batch. Fills and strokes first compute one offset direction per outline point, then
 * lay rings of vertices along those directions and join them with bands whose alpha fades to zero.
 * The offsets, the winding sign and the solid patch are shared members, so each shape must be
 * finished before the next one starts. Between BeginKeeping and EndKeeping the place where the
 * first shape landed is remembered, and the run from there on is copied to a store, from which
 * Submit can replay it.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"

namespace ink {

namespace {

constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: with y downwards a positive result means clockwise on screen. The unit square
// (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(std::span<const Vec2> p) {
  float sum = 0.0f;
  for (size_t i = 0, n = p.size(); i < n; ++i) sum += Cross(p[i], p[(i + 1) % n]);
  return sum * 0.5f;
}

// Multiplying by the orientation makes one test serve both windings. Points on an edge count as
// inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float orientation) {
  return Cross(b - a, p - a) * orientation >= 0.0f && Cross(c - b, p - b) * orientation >= 0.0f &&
         Cross(a - c, p - c) * orientation >= 0.0f;
}

// Keeps red, green and blue, so that across a feather just the alpha changes; fading to black
// would darken the edge.
SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace

// The scratch lists are reused from shape to shape. 128 entries hold the largest outlines
// UiShapePath cuts: 96 points for an ellipse, 68 for a rounded rectangle.
UiMesh::UiMesh() {
  normals_.reserve(128);
  miters_.reserve(128);
  ears_.reserve(128);
}

// Until this is called the drawing methods return without doing anything. Just the address is
// held, so the renderer must outlive the drawing.
void UiMesh::Begin(Renderer& renderer) { renderer_ = &renderer; }

// Fills miters_ so that p[i] + miters_[i] * d moves both edges meeting at p[i] outwards by d. At
// the top-left corner of a square the normals are (-1,0) and (0,-1); their unit sum divided by
// 0.707 gives (-1,-1).
void UiMesh::ComputeMiters(std::span<const Vec2> p) {
  const size_t n = p.size();
  orientation_ = SignedArea(p) >= 0.0f ? 1.0f : -1.0f;
  normals_.assign(n, Vec2{});
  miters_.assign(n, Vec2{});
  // Outward normal of edge i (from p[i] to p[i+1]); a zero-length edge borrows its predecessor's.
  Vec2 last{};
  // The second pass is for zero-length edges at the start of the list: by then `last` holds the
  // normal of the final usable edge.
  for (size_t pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const Vec2 e = p[(i + 1) % n] - p[i];
      const float len = e.Length();
      if (len > 1e-5f) last = Vec2{e.y, -e.x} * (orientation_ / len);
      normals_[i] = last;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const Vec2 n0 = normals_[(i + n - 1) % n], n1 = normals_[i];
    Vec2 m = n0 + n1;
    const float len = m.Length();
    // Where the outline folds straight back the two normals cancel out, and there is no direction
    // to normalise.
    m = len > 1e-4f ? m / len : n1;
    // Sharp corners (a star's tips) would push the miter far out; cap it at about three times the offset.
    miters_[i] = m / std::max(Vec2::Dot(m, n1), 0.33f);
  }
}

void UiMesh::FindSolid() {
  if (!renderer_) return;
  const FontCache::Solid solid = renderer_->Fonts().SolidPatch();
  solidTexture_ = solid.texture;
  solidUv_ = {solid.uv.x, solid.uv.y};
}

// Callers check renderer_ first. The patch is looked up again for each shape because both the
// batch and the vertices' texture coordinates depend on where it is now.
Geometry& UiMesh::ShapeBatch() {
  FindSolid();
  Geometry& g = renderer_->Batch(solidTexture_);
  // The first shape after BeginKeeping sets the start; later ones extend the same run, so a
  // shadow, a fill and an outline are kept together.
  if (keeping_ && !kept_) {
    kept_ = &g;
    keptVertex_ = g.VertexCount();
    keptIndex_ = g.IndexCount();
  }
  return g;
}

void UiMesh::BeginKeeping() {
  keeping_ = true;
  kept_ = nullptr;
}

bool UiMesh::EndKeeping(UiShapeStore& store, UiShapeStore::Slot& slot) {
  keeping_ = false;
  if (!kept_) return store.Keep(slot, {}, {}, 0);  // nothing was drawn, and nothing is what it keeps
  const Geometry& g = *kept_;
  kept_ = nullptr;
  if (g.VertexCount() < keptVertex_ || g.IndexCount() < keptIndex_) {  // sent halfway: not one run
    store.Forget(slot);
    return false;
  }
  // The batch's indices count from its own first vertex, while the kept vertices start at
  // keptVertex_, so the store needs that number as well.
  return store.Keep(slot, std::span(g.Vertices()).subspan(static_cast<size_t>(keptVertex_)),
                    std::span(g.Indices()).subspan(static_cast<size_t>(keptIndex_)), keptVertex_);
}

// Does not look up the patch itself: solidTexture_ must already be the texture the kept vertices
// were cut for.
void UiMesh::Submit(const UiShapeStore& store, const UiShapeStore::Slot& slot) {
  const std::span<const SDL_Vertex> vertices = store.Vertices(slot);
  // A shape that drew nothing never asked for the batch; asking would send the one before it early.
  if (!renderer_ || vertices.empty()) return;
  Geometry& g = renderer_->Batch(solidTexture_);
  const int base = g.VertexCount();
  g.AddVertices(vertices);
  g.AddTriangles(store.Indices(slot), base);
}

// Adds exactly one vertex per outline point, so vertex i of one ring faces vertex i of another.
// Needs ComputeMiters to have run on the same outline; a positive offset goes outwards.
void UiMesh::AddRing(Geometry& g, std::span<const Vec2> p, float offset, SDL_Color color) {
  for (size_t i = 0; i < p.size(); ++i) g.AddVertex(p[i] + miters_[i] * offset, color, solidUv_);
}

void UiMesh::AddBand(Geometry& g, int ringA, int ringB, int count) {
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    const int a0 = ringA + i, a1 = ringA + j, b0 = ringB + i, b1 = ringB + j;
    g.AddTriangle(a0, b0, b1);
    g.AddTriangle(a0, b1, a1);
  }
}

// The vertices from `first` on must match `p` one to one, since an outline index plus `first` is
// used as the batch index.
void UiMesh::Triangulate(Geometry& g, std::span<const Vec2> p, int first, bool starShaped) {
  const int n = static_cast<int>(p.size());
  if (starShaped) {
    // A fan from the middle, not from a corner: the software rasteriser double-covers pixels along the long
    // slivers a corner fan makes, which shows as dark dashes in translucent fills.
    Vec2 centre{};
    for (int i = 0; i < n; ++i) {
      const SDL_FPoint& q = g.Vertices()[static_cast<size_t>(first + i)].position;
      centre += Vec2{q.x, q.y};
    }
    centre = centre / static_cast<float>(n);
    const int middle = g.AddVertex(centre, g.Vertices()[static_cast<size_t>(first)].color, solidUv_);
    for (int i = 0; i < n; ++i) g.AddTriangle(middle, first + i, first + (i + 1) % n);
    return;
  }
  ears_.clear();
  for (int i = 0; i < n; ++i) ears_.push_back(i);
  // Each round cuts off one corner whose triangle holds no other remaining vertex. A six-point
  // tick loses three corners here and leaves one last triangle for the fan below, four in all.
  while (ears_.size() > 3) {
    const int m = static_cast<int>(ears_.size());
    bool clipped = false;
    for (int k = 0; k < m && !clipped; ++k) {
      const int ia = ears_[(k + m - 1) % m], ib = ears_[k], ic = ears_[(k + 1) % m];
      const Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(b - a, c - b) * orientation_ <= 0.0f) continue;  // reflex corner
      bool empty = true;
      for (int t = 0; t < m && empty; ++t) {
        const int it = ears_[t];
        if (it == ia || it == ib || it == ic) continue;
        if (InTriangle(p[it], a, b, c, orientation_)) empty = false;
      }
      if (!empty) continue;
      g.AddTriangle(first + ia, first + ib, first + ic);
      ears_.erase(ears_.begin() + k);
      clipped = true;
    }
    if (!clipped) break;  // not a simple polygon: the fan below covers what is left
  }
  for (size_t i = 1; i + 1 < ears_.size(); ++i)
    g.AddTriangle(first + ears_[0], first + ears_[i], first + ears_[i + 1]);
}

void UiMesh::FillPolygon(std::span<const Vec2> outline, SDL_Color color, float feather, bool starShaped) {
  const int n = static_cast<int>(outline.size());
  if (!renderer_ || n < 3 || color.a == 0) return;
  ComputeMiters(outline);
  Geometry& g = ShapeBatch();
  const int inner = g.VertexCount();
  const float half = std::max(feather, 0.0f) * 0.5f;
  AddRing(g, outline, -half, color);
  Triangulate(g, outline, inner, starShaped);
  // With feather 1 the solid ring lies half a pixel inside the outline and the clear one half a
  // pixel outside. With feather 0 the fill ends hard on the outline.
  if (half > 0.0f) {
    // Read after Triangulate, which may have added a centre vertex: a four-point fan starting at 0
    // puts its centre at 4 and this ring at 5.
    const int outer = g.VertexCount();
    AddRing(g, outline, half, Transparent(color));
    AddBand(g, inner, outer, n);
  }
}

void UiMesh::StrokePolygon(std::span<const Vec2> outline, float width, SDL_Color color, float feather) {
  const int n = static_cast<int>(outline.size());
  if (!renderer_ || n < 3 || color.a == 0 || width <= 0.0f) return;
  ComputeMiters(outline);
  Geometry& g = ShapeBatch();
  // Half the width is the most each fade may take, or the two solid rings would pass each other.
  // Width 4 and feather 1 put the rings at 0.5, -0.5, -3.5 and -4.5; width 0.6 makes both solid
  // rings meet at -0.3.
  const float half = std::min(std::max(feather, 0.0f) * 0.5f, width * 0.5f);
  // Four rings from the outside in: clear, solid, solid, clear.
  const int r0 = g.VertexCount();
  AddRing(g, outline, half, Transparent(color));
  const int r1 = g.VertexCount();
  AddRing(g, outline, -half, color);
  const int r2 = g.VertexCount();
  AddRing(g, outline, -width + half, color);
  const int r3 = g.VertexCount();
  AddRing(g, outline, -width - half, Transparent(color));
  if (half > 0.0f) AddBand(g, r0, r1, n);
  AddBand(g, r1, r2, n);
  if (half > 0.0f) AddBand(g, r2, r3, n);
}

void UiMesh::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, int textureWidth, int textureHeight,
                         const Vec2 (&c)[4], SDL_Color color) {
  if (!renderer_ || !texture || color.a == 0 || textureWidth <= 0 || textureHeight <= 0) return;
  const float u0 = static_cast<float>(source.x) / static_cast<float>(textureWidth);
  const float v0 = static_cast<float>(source.y) / static_cast<float>(textureHeight);
  const float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(textureWidth);
  const float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(textureHeight);
  // Same order as the corners passed in, so each corner gets its own part of the picture. A source
  // 32 wide at x 64 in a 256-pixel texture runs from u 0.25 to 0.375.
  const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  renderer_->Batch(texture).TexturedQuad(c, uvs, color);
}

}  // namespace ink
