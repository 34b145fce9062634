#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

class DrawCalls;

// Filled shapes for the UI as triangles through SDL_RenderGeometry, in screen pixels. Edges fade out over a
// pixel or so (a "feather"), which is how shapes stay smooth on renderers without multisampling, the software
// one included. Untextured triangles are batched until Flush or the next texture; the buffers keep their
// capacity, so a steady screen allocates nothing.
class UiMesh {
 public:
  UiMesh();
  UiMesh(const UiMesh&) = delete;
  UiMesh& operator=(const UiMesh&) = delete;

  void Begin(DrawCalls& calls);
  void Flush();

  // A simple polygon (no self-crossing, either winding). Its edge fades over `feather` pixels centred on the
  // outline; a wide feather gives a soft shadow. `starShaped`: every vertex can be seen from the average of the
  // vertices (convex shapes, stars), so a fan from that centre covers it; other outlines are ear-clipped.
  void FillPolygon(std::span<const Vec2> outline, SDL_Color color, float feather, bool starShaped);
  // A band `width` pixels wide just inside the outline.
  void StrokePolygon(std::span<const Vec2> outline, float width, SDL_Color color, float feather);
  // A textured quad, corners top-left, top-right, bottom-right, bottom-left. Drawn at once: text textures are
  // only good until the font cache is asked for another.
  void DrawTexture(SDL_Texture* texture, const Vec2 (&corners)[4], SDL_Color color);

  size_t PendingTriangles() const { return indices_.size() / 3; }

 private:
  void ComputeMiters(std::span<const Vec2> outline);
  void AddRing(std::span<const Vec2> outline, float offset, SDL_Color color);
  void AddBand(int ringA, int ringB, int count);
  void Triangulate(std::span<const Vec2> outline, int firstVertex, bool starShaped);

  DrawCalls* calls_ = nullptr;
  float orientation_ = 1.0f;  // sign of the outline's area
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> normals_;  // scratch: outward edge normals
  std::vector<Vec2> miters_;   // scratch: per-vertex offset directions
  std::vector<int> ears_;      // scratch: vertices left to clip
};

}  // namespace ink
