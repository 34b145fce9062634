#pragma once

#include <SDL.h>

#include <span>

namespace ink {

// How many pixels a draw call asks the GPU to shade: the area of what it submits, clipped to the viewport. A
// triangle counts whole even where its texture or colour is transparent, since the fill pays for those pixels
// too. Summed over a frame and divided by the viewport's area it gives the frame's overdraw in screens.
class ShadedArea {
 public:
  // Triangles as SDL_RenderGeometry takes them: every three indices make one, or every three vertices when
  // there are no indices. Either winding counts.
  static double Triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const SDL_FRect& viewport);
  static double Rect(const SDL_FRect& rect, const SDL_FRect& viewport);
  // One triangle's area inside the viewport.
  static double Triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_FRect& viewport);
};

}  // namespace ink
