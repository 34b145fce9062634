#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

class Geometry;
class Renderer;

// Filled shapes for the UI as triangles in screen pixels, gathered into the renderer's batch with everything
// else it draws, so that shapes, texts and pictures in a row that share a texture go to SDL as one draw call, in
// the order they were asked for. Shapes sample the white patch of the font page, so they share the texts'
// texture. Edges fade out over a pixel or so (a "feather"), which is how shapes stay smooth on renderers without
// multisampling, the software one included.
class UiMesh {
 public:
  UiMesh();
  UiMesh(const UiMesh&) = delete;
  UiMesh& operator=(const UiMesh&) = delete;

  void Begin(Renderer& renderer);

  // A simple polygon (no self-crossing, either winding). Its edge fades over `feather` pixels centred on the
  // outline; a wide feather gives a soft shadow. `starShaped`: every vertex can be seen from the average of the
  // vertices (convex shapes, stars), so a fan from that centre covers it; other outlines are ear-clipped.
  void FillPolygon(std::span<const Vec2> outline, SDL_Color color, float feather, bool starShaped);
  // A band `width` pixels wide just inside the outline.
  void StrokePolygon(std::span<const Vec2> outline, float width, SDL_Color color, float feather);
  // `source` of a texture `textureWidth` x `textureHeight` pixels as a quad, corners top-left, top-right,
  // bottom-right, bottom-left. A text's region is only good until the font cache renders another text, which is
  // safe here: the cache sends what was gathered from its page before it fills the page anew.
  void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, int textureWidth, int textureHeight,
                   const Vec2 (&corners)[4], SDL_Color color);

 private:
  void ComputeMiters(std::span<const Vec2> outline);
  // The batch shapes go into: the font page's, sampling its white patch (solidUv_), or the untextured one.
  Geometry& ShapeBatch();
  void AddRing(Geometry& g, std::span<const Vec2> outline, float offset, SDL_Color color);
  void AddBand(Geometry& g, int ringA, int ringB, int count);
  void Triangulate(Geometry& g, std::span<const Vec2> outline, int firstVertex, bool starShaped);

  Renderer* renderer_ = nullptr;
  Vec2 solidUv_{};
  float orientation_ = 1.0f;  // sign of the outline's area
  std::vector<Vec2> normals_;  // scratch: outward edge normals
  std::vector<Vec2> miters_;   // scratch: per-vertex offset directions
  std::vector<int> ears_;      // scratch: vertices left to clip
};

}  // namespace ink
