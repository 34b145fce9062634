#pragma once

#include <SDL.h>

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

// Triangles in play-area pixels for SDL_RenderGeometry. The shape helpers soften their edges with a feather
// ring (full colour inside, transparent outside) so that edges look smooth even on the software renderer,
// which has no multisampling.
class Geometry {
 public:
  Geometry() = default;

  void Reserve(size_t vertices, size_t indices);
  void Clear();
  bool Empty() const { return indices_.empty(); }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int IndexCount() const { return static_cast<int>(indices_.size()); }
  const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

  int AddVertex(Vec2 position, SDL_Color color, Vec2 uv = {});
  void AddTriangle(int a, int b, int c);
  void AddQuad(int a, int b, int c, int d);  // a-b-c-d around the edge
  void AddVertices(std::span<const SDL_Vertex> vertices);
  // Triangles by their corners' indices, each index counted from vertex `base`.
  void AddTriangles(std::span<const int> indices, int base);

  // A convex contour (either winding). `feather` is the width of the soft edge, centred on the contour.
  void FillConvex(std::span<const Vec2> contour, SDL_Color color, float feather = 1.0f);
  // A closed band of `width` centred on a convex contour, soft on both sides.
  void StrokeClosed(std::span<const Vec2> contour, float width, SDL_Color color, float feather = 1.0f);
  void FillCircle(Vec2 centre, float radius, SDL_Color color, float feather = 1.0f);
  // Corners in order bottom-left, bottom-right, top-right, top-left of the image, with their texture coordinates.
  void TexturedQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color);

  // Segments for a full circle of `radius` pixels: a few pixels per segment, within sensible bounds.
  static int CircleSegments(float radius);

 private:
  // Per-corner outward offsets of a unit inset or outset of the contour, with mitres kept short.
  void ComputeNormals(std::span<const Vec2> contour);
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> normals_;  // scratch for the contour helpers
};

}  // namespace ink
