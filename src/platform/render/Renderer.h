#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Affine2.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/DrawCalls.h"
#include "platform/render/FontCache.h"
#include "platform/render/Geometry.h"

namespace ink {

enum class TextAlign { Left, Center, Right };

class SpriteBaker;

// Draws into the play area, `width` x `height` logical pixels with y downwards. In a window the area is scaled and
// letterboxed to fit; headless it is a software surface that can be saved as a PNG.
//
// Triangles are gathered: consecutive geometry of one texture (or of none) and one blend mode goes to the GPU as
// one draw call, the world's graphics and the user interface alike.
// Every drawing call here flushes what was gathered first, so order is kept; code that draws through Sdl()
// directly must call Flush() before it does (the RenderSystem does this for every Graphic that does not declare
// DrawsThroughBatch). Every call this class makes to SDL goes through Calls(), which counts them.
class Renderer {
 public:
  // For a window (the renderer is owned by the caller's Window).
  Renderer(SDL_Renderer* renderer, int width, int height, const std::string& fontDir);
  // Headless, drawing into memory. `fontPage`: the size of the page the texts share.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, const std::string& fontDir,
                                                   SDL_Point fontPage = {FontCache::kAtlasWidth,
                                                                         FontCache::kAtlasHeight});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Renderer* Sdl() const { return renderer_; }
  FontCache& Fonts() { return *fonts_; }

  void SetClearColor(Color c) { clear_ = c; }
  // `fillPlayArea` false leaves the play area as the clear left it, for a frame whose first picture covers it.
  void BeginFrame(bool fillPlayArea = true);
  void EndFrame();
  // The main camera's world-to-screen matrix, found once for the frame the render system draws, so that each
  // sprite need not look for the camera again; nullptr outside such a frame, where a graphic finds it itself.
  void SetFrameView(const Affine2& worldToScreen) {
    frameView_ = worldToScreen;
    hasFrameView_ = true;
  }
  const Affine2* FrameView() const { return hasFrameView_ ? &frameView_ : nullptr; }

  void FillRect(float x, float y, float w, float h, Color c);
  void DrawText(std::string_view text, Vec2 anchor, int pixelSize, Color c, TextAlign align = TextAlign::Center,
                FontWeight weight = FontWeight::Regular);

  // Triangles to draw with `texture` (nullptr: untextured), appended to the gathered batch; valid until the next
  // drawing call. Texture coordinates are 0..1.
  Geometry& Batch(SDL_Texture* texture);
  // Sends the gathered triangles.
  void Flush();
  // The drawing calls to SDL and what they carried, so far in this frame (Calls().Frame()) and in the last
  // whole frame (Calls().LastFrame()).
  DrawCalls& Calls() { return calls_; }
  const DrawCalls& Calls() const { return calls_; }

  // Sprites rasterised from vector art, kept on this renderer.
  SpriteBaker& Sprites() { return *sprites_; }
  // Distinguishes renderers, so that caches of textures know when they were made on another one.
  uint64_t Serial() const { return serial_; }

  // Headless only: the last finished frame as a PNG file.
  bool SavePng(const std::string& path) const;
  // Headless only: one pixel of the last finished frame (nothing outside the area or in a window).
  std::optional<SDL_Color> ReadPixel(int x, int y) const;

  static SDL_Color ToSdl(Color c);

 private:
  Renderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height, const std::string& fontDir,
           SDL_Point fontPage);
  // True when the play area is drawn over the whole target, with no letterbox bars beside it.
  bool PlayAreaCoversTarget() const;
  void PrepareUntextured();
  SDL_Renderer* renderer_;
  DrawCalls calls_;
  SDL_Surface* surface_ = nullptr;  // headless target, owned
  bool ownsRenderer_ = false;
  int width_;
  int height_;
  Color clear_{0.1f, 0.1f, 0.12f, 1.0f};
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<SpriteBaker> sprites_;
  Geometry batch_;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_NONE;
  uint64_t serial_;
  int framesEnded_ = 0;
  Affine2 frameView_{};
  bool hasFrameView_ = false;
  bool drewUntextured_ = false;  // untextured geometry reached SDL, so its shader is ready
};

}  // namespace ink
