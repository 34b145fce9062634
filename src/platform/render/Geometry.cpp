/*
 * Builds triangle lists by appending vertices and the index triples that join them. Indices count
 * from the start of the whole vertex list, so each shape notes VertexCount() before adding its own
 * vertices, and many shapes can share one batch. The contour shapes first fill normals_, scratch
 * that the next contour overwrites, then lay rings of vertices beside the contour and join them
 * with quads. Edges look soft because colour is interpolated from a solid ring to one of the same
 * colour at zero alpha.
 */
#include "platform/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMaxMitre = 3.0f;  // longer mitres at needle-sharp corners would spike out of the shape

SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// Shoelace sum: its sign gives the winding. The square (0,0), (1,0), (1,1), (0,1) gives +1, the
// reverse order -1.
float SignedArea(std::span<const Vec2> contour) {
  float area = 0.0f;
  for (size_t i = 0, n = contour.size(); i < n; ++i) {
    const Vec2 a = contour[i], b = contour[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}
}  // namespace

void Geometry::Reserve(size_t vertices, size_t indices) {
  vertices_.reserve(vertices);
  indices_.reserve(indices);
}

// Clearing a vector keeps its capacity, so a batch refilled to the same size allocates nothing.
void Geometry::Clear() {
  vertices_.clear();
  indices_.clear();
}

int Geometry::AddVertex(Vec2 position, SDL_Color color, Vec2 uv) {
  vertices_.push_back(SDL_Vertex{SDL_FPoint{position.x, position.y}, color, SDL_FPoint{uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

void Geometry::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// Split along the diagonal a-c, so the corners must go around the edge in order; both triangles
// then wind the same way.
void Geometry::AddQuad(int a, int b, int c, int d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

namespace {

// Room for `more` at the end, grown as adding them one by one would have grown it (doubling each time it is
// full), so that a batch ends up holding what it held before they were added in bulk.
template <class T>
void MakeRoom(std::vector<T>& list, size_t more) {
  const size_t needed = list.size() + more;
  if (needed <= list.capacity()) return;
  size_t capacity = list.capacity();
  while (capacity < needed) capacity = capacity ? capacity * 2 : 1;
  // With 3 items in room for 4, adding 6 more needs 9 and reserves 16.
  list.reserve(capacity);
}

}  // namespace

void Geometry::AddVertices(std::span<const SDL_Vertex> vertices) {
  MakeRoom(vertices_, vertices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

// `base` is the vertex count from before the matching vertices were added: index 2 with base 10
// refers to vertex 12.
void Geometry::AddTriangles(std::span<const int> indices, int base) {
  MakeRoom(indices_, indices.size());
  const size_t first = indices_.size();
  indices_.resize(first + indices.size());
  int* out = indices_.data() + first;
  for (size_t i = 0; i < indices.size(); ++i) out[i] = indices[i] + base;
}

int Geometry::CircleSegments(float radius) {
  // One segment per 4 pixels of circumference: radius 10 gives 62.8 / 4, rounded up to 16. Radius
  // 2 would give 4 and is raised to 10.
  const int n = static_cast<int>(std::ceil(2.0f * kPi * std::fabs(radius) / 4.0f));
  return std::clamp(n, 10, 96);
}

void Geometry::ComputeNormals(std::span<const Vec2> contour) {
  const size_t n = contour.size();
  normals_.resize(n);
  // Outward edge normals depend on the winding; y points down on screen but the sign test does not care.
  const float side = SignedArea(contour) >= 0.0f ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = contour[(i + n - 1) % n], cur = contour[i], next = contour[(i + 1) % n];
    Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    // A repeated point leaves an edge without a direction, so it borrows that of the corner's
    // other edge.
    if (e0.SqrLength() == 0.0f) e0 = e1;
    if (e1.SqrLength() == 0.0f) e1 = e0;
    const Vec2 n0{e0.y * side, -e0.x * side}, n1{e1.y * side, -e1.x * side};
    Vec2 m = (n0 + n1).Normalized();
    // Edges that double back have opposite normals, which cancel out; the first edge's normal
    // stands in.
    if (m.SqrLength() == 0.0f) m = n0;
    const float cosHalf = Vec2::Dot(m, n0);
    // Dividing by the cosine moves both edges out by one full unit. At a square's corner (1,0),
    // the normals (0,-1) and (1,0) give cosine 0.707 and the offset (1,-1). The cap also avoids
    // dividing by zero.
    const float mitre = cosHalf > 1.0f / kMaxMitre ? 1.0f / cosHalf : kMaxMitre;
    normals_[i] = m * mitre;
  }
}

void Geometry::FillConvex(std::span<const Vec2> contour, SDL_Color color, float feather) {
  const size_t n = contour.size();
  if (n < 3) return;
  ComputeNormals(contour);
  const float h = feather * 0.5f;
  const int inner = VertexCount();
  for (size_t i = 0; i < n; ++i) AddVertex(contour[i] - normals_[i] * h, color);
  // A fan from the first corner, which covers the shape properly only when it is convex: four
  // corners give 0-1-2 and 0-2-3.
  for (size_t i = 1; i + 1 < n; ++i) AddTriangle(inner, inner + int(i), inner + int(i) + 1);
  // Without a feather h is not above zero, and the solid fan alone is the shape.
  if (feather <= 0.0f) return;
  const int outer = VertexCount();
  const SDL_Color clear = Transparent(color);
  for (size_t i = 0; i < n; ++i) AddVertex(contour[i] + normals_[i] * h, clear);
  for (int i = 0, k = int(n); i < k; ++i) {
    const int j = (i + 1) % k;
    AddQuad(inner + i, inner + j, outer + j, outer + i);
  }
}

void Geometry::StrokeClosed(std::span<const Vec2> contour, float width, SDL_Color color, float feather) {
  const size_t n = contour.size();
  if (n < 2 || width <= 0.0f) return;
  ComputeNormals(contour);
  // The solid band shrinks by half a feather on each side so that the overall width stays `width`.
  const float core = std::max(0.0f, width * 0.5f - feather * 0.5f);
  // Width 4 with feather 1 puts the solid rings 1.5 from the contour and the clear ones 2.5, so
  // half opacity falls at 2. A band thinner than the feather has its solid rings meet on the
  // contour.
  const float soft = width * 0.5f + feather * 0.5f;
  const SDL_Color clear = Transparent(color);
  const int k = int(n);
  const int coreIn = VertexCount();
  for (size_t i = 0; i < n; ++i) AddVertex(contour[i] - normals_[i] * core, color);
  const int coreOut = VertexCount();
  for (size_t i = 0; i < n; ++i) AddVertex(contour[i] + normals_[i] * core, color);
  const int softIn = VertexCount();
  for (size_t i = 0; i < n; ++i) AddVertex(contour[i] - normals_[i] * soft, clear);
  const int softOut = VertexCount();
  for (size_t i = 0; i < n; ++i) AddVertex(contour[i] + normals_[i] * soft, clear);
  for (int i = 0; i < k; ++i) {
    const int j = (i + 1) % k;
    AddQuad(coreIn + i, coreIn + j, coreOut + j, coreOut + i);
    AddQuad(softIn + i, softIn + j, coreIn + j, coreIn + i);
    AddQuad(coreOut + i, coreOut + j, softOut + j, softOut + i);
  }
}

void Geometry::FillCircle(Vec2 centre, float radius, SDL_Color color, float feather) {
  if (radius <= 0.0f) return;
  const int segments = CircleSegments(radius);
  // Dots smaller than the feather fade instead of shrinking to nothing, which keeps sparks visible.
  const float coreRadius = std::max(0.0f, radius - feather * 0.5f);
  const float softRadius = radius + feather * 0.5f;
  SDL_Color core = color;
  // Radius 0.25 with feather 1 halves the alpha: 255 becomes 127.
  if (radius < feather * 0.5f) core.a = static_cast<Uint8>(color.a * (radius / (feather * 0.5f)));
  const SDL_Color clear = Transparent(color);
  const int centreIndex = AddVertex(centre, core);
  const int ring = VertexCount();
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * float(i) / float(segments);
    const Vec2 dir{std::cos(a), std::sin(a)};
    // The rings are interleaved: for direction i the solid vertex is ring + 2i and the clear one
    // ring + 2i + 1, which the index sums below rely on.
    AddVertex(centre + dir * coreRadius, core);
    AddVertex(centre + dir * softRadius, clear);
  }
  for (int i = 0; i < segments; ++i) {
    // The last segment wraps round to the first pair of vertices, so the seam needs no duplicates.
    const int j = (i + 1) % segments;
    AddTriangle(centreIndex, ring + 2 * i, ring + 2 * j);
    AddQuad(ring + 2 * i, ring + 2 * j, ring + 2 * j + 1, ring + 2 * i + 1);
  }
}

void Geometry::TexturedQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color) {
  const int base = VertexCount();
  for (int i = 0; i < 4; ++i) AddVertex(corners[i], color, uvs[i]);
  AddQuad(base, base + 1, base + 2, base + 3);
}

}  // namespace ink
