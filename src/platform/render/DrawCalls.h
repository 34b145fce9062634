#pragma once

#include <SDL.h>

#include <span>

#include "platform/render/DrawStats.h"

namespace ink {

// The one way the game's drawing reaches SDL, so that each call is counted where it is made. The renderer owns
// one; everything that draws (the world's graphics, the user interface, text) goes through the renderer to it.
class DrawCalls {
 public:
  explicit DrawCalls(SDL_Renderer* renderer) : renderer_(renderer) {}

  // False, with SDL's reason in SDL_GetError, when SDL refused the call; it is counted all the same.
  bool Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // `source` of the texture (nullptr: all of it) into `destination`, modulated by the texture's own colour and
  // alpha.
  bool Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination);
  // In the renderer's draw colour and blend mode.
  bool FillRect(const SDL_FRect& area);

  // Since the last EndFrame.
  const DrawStats& Frame() const { return frame_; }
  // Between the last two EndFrame calls: the last whole frame.
  const DrawStats& LastFrame() const { return lastFrame_; }
  void EndFrame();

 private:
  SDL_Renderer* renderer_;
  DrawStats frame_;
  DrawStats lastFrame_;
};

}  // namespace ink
