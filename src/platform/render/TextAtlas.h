#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace ink {

// One texture page that holds rendered texts side by side, and a small white patch from which untextured
// shapes draw in their vertex colour. Texts and the shapes around them then share one texture, so a row of
// them goes to the GPU as one draw call.
//
// Texts are packed in shelves and never moved; when the page is full it is emptied as a whole and filled again.
// Every image keeps a transparent pixel of its own on each side, so that a filtered sample at its edge never
// reaches a neighbour (nor what an earlier filling left there).
class TextAtlas {
 public:
  TextAtlas(SDL_Renderer* renderer, int width, int height);
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  bool Ok() const { return texture_ != nullptr; }
  SDL_Texture* Texture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Where a shape samples the white patch, in texture coordinates (0..1).
  SDL_FPoint SolidUv() const;

  // Whether an image of this size fits on an empty page.
  bool Fits(int w, int h) const;
  // Copies `image` (any format; converted to the page's) onto the page and says where; false, with nothing
  // changed, when the page has no room left for it (or the upload failed).
  bool Add(SDL_Surface& image, SDL_Rect& placed);
  // Forgets every image on the page; the white patch stays. Whatever was drawn from them must have been sent.
  void Clear();
  // Images added since the last Clear.
  int ImageCount() const { return images_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_;
  int height_;
  int cursorX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  int images_ = 0;
  std::vector<uint32_t> scratch_;  // an image with its transparent frame, as uploaded
};

}  // namespace ink
