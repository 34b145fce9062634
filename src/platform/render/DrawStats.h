#pragma once

#include <SDL.h>

#include <span>

namespace ink {

// What drawing asked of SDL: every call that puts pixels on the target, with the geometry it carried. A
// rectangle (a fill, a copy of a texture) counts as the four corners and six indices of its two triangles, which
// is what a GPU renderer turns it into.
class DrawStats {
 public:
  int calls = 0;
  int vertices = 0;
  int indices = 0;

  void AddGeometry(std::span<const SDL_Vertex> vertexList, std::span<const int> indexList);
  void AddRect(const SDL_FRect& area);
};

}  // namespace ink
