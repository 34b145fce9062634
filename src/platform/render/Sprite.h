#pragma once

#include <SDL.h>

#include "platform/engine/Vec2.h"

namespace ink {

// A region of a texture drawn in world units. The texture belongs to the renderer that made it; a sprite is
// only meaningful on that renderer.
struct Sprite {
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{};               // the region, in texture pixels (y downwards)
  int textureWidth = 1;          // the whole texture, for texture coordinates
  int textureHeight = 1;
  float pixelsPerUnit = 100.0f;  // texture pixels per world unit
  Vec2 pivot{0.5f, 0.5f};        // the object's origin within the region: (0, 0) bottom-left, (1, 1) top-right

  bool Valid() const { return texture != nullptr && rect.w > 0 && rect.h > 0; }
  Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

}  // namespace ink
