#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/ui/UiShapeStore.h"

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

  // Where shapes sample their colour from: a kept shape is only good while this stays the same (the font page
  // moves its white patch when it grows).
  SDL_Texture* SolidTexture() const { return solidTexture_; }
  Vec2 SolidUv() const { return solidUv_; }
  void FindSolid();

  // The shapes between these two calls are kept in `slot` of `store` as well as drawn; false when the store
  // had no room for them.
  void BeginKeeping();
  bool EndKeeping(UiShapeStore& store, UiShapeStore::Slot& slot);
  // Kept shapes into the batch, just where cutting them again would have put them.
  void Submit(const UiShapeStore& store, const UiShapeStore::Slot& slot);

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
  SDL_Texture* solidTexture_ = nullptr;
  Vec2 solidUv_{};
  bool keeping_ = false;
  Geometry* kept_ = nullptr;  // the batch the shapes being kept went into, once they asked for it
  int keptVertex_ = 0, keptIndex_ = 0;
  float orientation_ = 1.0f;  // sign of the outline's area
  std::vector<Vec2> normals_;  // scratch: outward edge normals
  std::vector<Vec2> miters_;   // scratch: per-vertex offset directions
  std::vector<int> ears_;      // scratch: vertices left to clip
};

}  // namespace ink
