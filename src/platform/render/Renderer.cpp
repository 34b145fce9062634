#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/SpriteBaker.h"

namespace ink {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
uint64_t nextSerial = 1;
}  // namespace

SDL_Color Renderer::ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Renderer::Renderer(SDL_Renderer* renderer, int width, int height, const std::string& fontDir)
    : Renderer(renderer, nullptr, width, height, fontDir, {FontCache::kAtlasWidth, FontCache::kAtlasHeight}) {}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height, const std::string& fontDir,
                   SDL_Point fontPage)
    : renderer_(renderer),
      calls_(renderer),
      surface_(surface),
      ownsRenderer_(surface != nullptr),
      width_(width),
      height_(height),
      serial_(nextSerial++) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  fonts_ = std::make_unique<FontCache>(renderer_, fontDir, 256, fontPage.x, fontPage.y);
  // Texts gathered from the font page must reach SDL before the page is filled anew.
  fonts_->SetBeforeAtlasRewrite([this] { Flush(); });
  sprites_ = std::make_unique<SpriteBaker>(renderer_);
  // A busy level gathers a few thousand vertices per batch; reserving once keeps frames free of allocations.
  batch_.Reserve(16384, 32768);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, const std::string& fontDir,
                                                   SDL_Point fontPage) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Renderer: cannot make an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("Renderer: cannot make a software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(renderer, surface, width, height, fontDir, fontPage));
}

Renderer::~Renderer() {
  // Their textures belong to the renderer.
  sprites_.reset();
  fonts_.reset();
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::BeginFrame(bool fillPlayArea) {
  fonts_->BeginFrame();
  batch_.Clear();
  batchTexture_ = nullptr;
  // Letterbox bars stay black; the play area gets the clear colour.
  const SDL_Color play = ToSdl(clear_);
  if (fillPlayArea && play.a == 255 && PlayAreaCoversTarget()) {
    // Without bars an opaque fill leaves exactly what a clear in its colour leaves, and a clear asks the driver
    // for no shader: on a software GL the first frame would otherwise compile one for this fill alone.
    SDL_SetRenderDrawColor(renderer_, play.r, play.g, play.b, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (fillPlayArea) FillRect(0, 0, static_cast<float>(width_), static_cast<float>(height_), clear_);
}

bool Renderer::PlayAreaCoversTarget() const {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
  if (logicalW == 0 || logicalH == 0) return outW == width_ && outH == height_;
  if (logicalW != width_ || logicalH != height_) return false;
  // SDL letterboxes unless the aspects agree to this tolerance, and then scales the play area to the whole target.
  const float want = static_cast<float>(logicalW) / static_cast<float>(logicalH);
  const float real = static_cast<float>(outW) / static_cast<float>(outH);
  return SDL_fabsf(want - real) < 0.0001f;
}

void Renderer::EndFrame() {
  hasFrameView_ = false;
  Flush();
  if (!surface_ && framesEnded_ == 1 && !drewUntextured_) PrepareUntextured();
  ++framesEnded_;
  calls_.EndFrame();
  if (surface_) SDL_RenderFlush(renderer_);  // the surface must hold the frame before anyone reads it
  else SDL_RenderPresent(renderer_);
  // After the present, so that it costs the frame that shows it nothing; and not after the first one, whose end
  // is when the player first sees the game.
  if (framesEnded_ > 1) sprites_->OpenPageForFinishedPictures();
}

Geometry& Renderer::Batch(SDL_Texture* texture) {
  // SDL draws a batch with its texture's blend mode as it is when the batch is sent, so a texture asked for
  // again while its own batch is gathered needs no second look; asking SDL was a share of every sprite's draw.
  if (texture == batchTexture_ && !batch_.Empty()) return batch_;
  // Geometry takes its blend mode from its texture, or from the renderer when it has none.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (texture) SDL_GetTextureBlendMode(texture, &blend);
  else SDL_GetRenderDrawBlendMode(renderer_, &blend);
  if (texture != batchTexture_ || blend != batchBlend_) {
    Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
  }
  return batch_;
}

void Renderer::Flush() {
  if (batch_.Empty()) return;
  if (!batchTexture_) drewUntextured_ = true;
  if (!calls_.Geometry(batchTexture_, batch_.Vertices(), batch_.Indices()))
    Log::Error(std::string("Renderer: geometry was not drawn: ") + SDL_GetError());
  batch_.Clear();
}

void Renderer::PrepareUntextured() {
  // A GPU driver readies the shader of a kind of draw the first time it is asked for one; a software GL does
  // that on the CPU, for several milliseconds. The first frame draws only texts, so the first untextured shape
  // (the home scene's) would pay for it. A triangle without area shades no pixel, and the second frame, while
  // the first scene waits for its answers, pays instead.
  SDL_Vertex corner{};
  corner.color = SDL_Color{0, 0, 0, 0};
  const SDL_Vertex none[3] = {corner, corner, corner};
  const int triangle[3] = {0, 1, 2};
  calls_.Geometry(nullptr, none, triangle);
  drewUntextured_ = true;
}

void Renderer::FillRect(float x, float y, float w, float h, Color c) {
  Flush();
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  calls_.FillRect(SDL_FRect{x, y, w, h});
}

void Renderer::DrawText(std::string_view text, Vec2 anchor, int pixelSize, Color c, TextAlign align,
                        FontWeight weight) {
  Flush();
  FontCache::Text t = fonts_->Get(text, pixelSize, weight);
  if (!t.texture) return;
  SDL_Color s = ToSdl(c);
  SDL_SetTextureColorMod(t.texture, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t.texture, s.a);
  float x = anchor.x;
  if (align == TextAlign::Center) x -= t.width * 0.5f;
  if (align == TextAlign::Right) x -= static_cast<float>(t.width);
  SDL_FRect dst{x, anchor.y - t.height * 0.5f, static_cast<float>(t.width), static_cast<float>(t.height)};
  calls_.Copy(t.texture, &t.source, dst);
}

bool Renderer::SavePng(const std::string& path) const {
  if (!surface_) {
    Log::Error("Renderer: only a headless renderer can save a screenshot");
    return false;
  }
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  std::string error;
  const bool saved = PngFile::Write(path, surface_->w, surface_->h, static_cast<const uint8_t*>(surface_->pixels),
                                    surface_->pitch, error);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (!saved) Log::Error("Renderer: cannot write " + path + ": " + error);
  return saved;
}

std::optional<SDL_Color> Renderer::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  Uint32 raw = 0;
  std::memcpy(&raw, static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4, sizeof raw);
  SDL_Color c{};
  SDL_GetRGBA(raw, surface_->format, &c.r, &c.g, &c.b, &c.a);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return c;
}

}  // namespace ink
