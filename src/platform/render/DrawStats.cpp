/*
 * Adds up calls, vertices and indices by list size, with fixed amounts for a rectangle whatever
 * its area.
 */
#include "platform/render/DrawStats.h"

namespace ink {

void DrawStats::AddGeometry(std::span<const SDL_Vertex> vertexList, std::span<const int> indexList) {
  ++calls;
  vertices += static_cast<int>(vertexList.size());
  indices += static_cast<int>(indexList.size());
}

void DrawStats::AddRect(const SDL_FRect&) {
  ++calls;
  vertices += 4;
  indices += 6;
}

}  // namespace ink
