/*
 * Adds each drawing call to the current frame's stats, then passes it to SDL and turns its zero
 * for success into true.
 */
#include "platform/render/DrawCalls.h"

namespace ink {

bool DrawCalls::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  frame_.AddGeometry(vertices, indices);
  return SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size())) == 0;
}

bool DrawCalls::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination) {
  frame_.AddRect(destination);
  return SDL_RenderCopyF(renderer_, texture, source, &destination) == 0;
}

bool DrawCalls::FillRect(const SDL_FRect& area) {
  frame_.AddRect(area);
  return SDL_RenderFillRectF(renderer_, &area) == 0;
}

// The copy comes before the reset, or LastFrame would show zeros. Calls made after this count
// towards the next frame.
void DrawCalls::EndFrame() {
  lastFrame_ = frame_;
  frame_ = DrawStats{};
}

}  // namespace ink
