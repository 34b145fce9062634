#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/FontCache.h"

namespace ink {

enum class TextAlign { Left, Center, Right };

// Draws into the play area, `width` x `height` logical pixels with y downwards. In a window the area is scaled and
// letterboxed to fit; headless it is a software surface that can be saved as a PNG.
class Renderer {
 public:
  // For a window (the renderer is owned by the caller's Window).
  Renderer(SDL_Renderer* renderer, int width, int height, const std::string& fontDir);
  // Headless, drawing into memory.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, const std::string& fontDir);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Renderer* Sdl() const { return renderer_; }
  FontCache& Fonts() { return *fonts_; }

  void SetClearColor(Color c) { clear_ = c; }
  void BeginFrame();
  void EndFrame();

  void FillRect(float x, float y, float w, float h, Color c);
  void DrawText(std::string_view text, Vec2 anchor, int pixelSize, Color c, TextAlign align = TextAlign::Center,
                FontWeight weight = FontWeight::Regular);

  // Headless only: the last finished frame as a PNG file.
  bool SavePng(const std::string& path) const;

  static SDL_Color ToSdl(Color c);

 private:
  Renderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height, const std::string& fontDir);
  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;  // headless target, owned
  bool ownsRenderer_ = false;
  int width_;
  int height_;
  Color clear_{0.1f, 0.1f, 0.12f, 1.0f};
  std::unique_ptr<FontCache> fonts_;
};

}  // namespace ink
