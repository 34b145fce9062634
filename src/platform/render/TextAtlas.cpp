/*
 * Packs text images into one texture, left to right on shelves, beside a white patch that the
 * constructor uploads once. Add pads an image, uploads it, and only then moves the cursor and
 * shelf, so a failed call leaves the packing as it was. Clear just rewinds that state; old pixels
 * stay until new images cover them.
 */
#include "platform/render/TextAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace ink {

namespace {
// The white patch in the top-left corner: large enough that a filtered sample at its middle reads white only.
constexpr int kPatch = 4;
constexpr int kFrame = 1;  // transparent pixels around every image
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

TextAtlas::TextAtlas(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  texture_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (!texture_) {
    Log::Error(std::string("TextAtlas: cannot make the text page: ") + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  const std::vector<uint32_t> white(kPatch * kPatch, 0xFFFFFFFFu);
  const SDL_Rect patch{0, 0, kPatch, kPatch};
  SDL_UpdateTexture(texture_, &patch, white.data(), kPatch * 4);
  Clear();
}

TextAtlas::~TextAtlas() {
  if (texture_) SDL_DestroyTexture(texture_);
}

SDL_FPoint TextAtlas::SolidUv() const {
  return {kPatch * 0.5f / static_cast<float>(width_), kPatch * 0.5f / static_cast<float>(height_)};
}

bool TextAtlas::Fits(int w, int h) const {
  // An image as wide as the page cannot sit beside the patch, so the patch's height is taken off.
  return w > 0 && h > 0 && w + 2 * kFrame <= width_ && h + 2 * kFrame <= height_ - kPatch;
}

void TextAtlas::Clear() {
  // The first shelf starts beside the white patch.
  cursorX_ = kPatch;
  shelfY_ = 0;
  // Starts at the patch's height, so the second shelf clears the patch even under shorter texts.
  shelfHeight_ = kPatch;
  images_ = 0;
}

bool TextAtlas::Add(SDL_Surface& image, SDL_Rect& placed) {
  if (!texture_ || !Fits(image.w, image.h)) return false;
  const int w = image.w + 2 * kFrame, h = image.h + 2 * kFrame;
  int x = cursorX_, y = shelfY_, shelfHeight = shelfHeight_;
  // On a page 256 wide, a cursor at 200 and a padded width of 60 reach 260, so the image opens a
  // new shelf.
  if (x + w > width_) {  // next shelf
    y += shelfHeight;
    x = 0;
    shelfHeight = 0;
  }
  if (y + h > height_) return false;

  SDL_Surface* converted = image.format->format == kFormat ? &image : SDL_ConvertSurfaceFormat(&image, kFormat, 0);
  if (!converted) return false;
  // The zeros become the transparent frame and overwrite whatever an earlier filling left in the
  // slot.
  scratch_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
  if (SDL_MUSTLOCK(converted)) SDL_LockSurface(converted);
  // Copied row by row because a surface's pitch may exceed its width in bytes.
  for (int row = 0; row < converted->h; ++row)
    std::memcpy(&scratch_[static_cast<size_t>(row + kFrame) * static_cast<size_t>(w) + kFrame],
                static_cast<const Uint8*>(converted->pixels) + static_cast<ptrdiff_t>(row) * converted->pitch,
                static_cast<size_t>(converted->w) * 4);
  if (SDL_MUSTLOCK(converted)) SDL_UnlockSurface(converted);
  if (converted != &image) SDL_FreeSurface(converted);

  const SDL_Rect slot{x, y, w, h};
  if (SDL_UpdateTexture(texture_, &slot, scratch_.data(), w * 4) != 0) {
    Log::Error(std::string("TextAtlas: cannot upload a text: ") + SDL_GetError());
    return false;
  }
  cursorX_ = x + w;
  shelfY_ = y;
  shelfHeight_ = std::max(shelfHeight, h);
  ++images_;
  placed = {x + kFrame, y + kFrame, image.w, image.h};
  return true;
}

}  // namespace ink
