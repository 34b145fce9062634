#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Color.h"

namespace ink {

enum class FontWeight { Regular, Bold };

// Fonts by size and rendered texts as textures. Text that stays the same from frame to frame is drawn from the
// cache, so a steady screen renders no glyphs and allocates nothing.
class FontCache {
 public:
  FontCache(SDL_Renderer* renderer, std::string fontDir, size_t capacity = 256);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  struct Text {
    SDL_Texture* texture = nullptr;  // white glyphs; tinted at draw time
    int width = 0;
    int height = 0;
  };
  // The texture stays valid until the cache evicts it; use it in the same frame only.
  Text Get(std::string_view text, int pixelSize, FontWeight weight);
  // Size of the text without rendering it. Sizes are kept (up to `capacity` texts, then the kept ones are
  // forgotten), so a text measured again, as a text that changes back and forth is, costs no shaping.
  SDL_Point Measure(std::string_view text, int pixelSize, FontWeight weight);
  bool Ok() const { return ok_; }

 private:
  TTF_Font* Font(int pixelSize, FontWeight weight);
  // The cache key of a text in scratchKey_, and its text with a terminating zero in scratchText_.
  void SetScratch(std::string_view text, int pixelSize, FontWeight weight);
  struct Entry {
    std::string key;
    Text text;
  };
  SDL_Renderer* renderer_;
  std::string fontDir_;
  size_t capacity_;
  bool ok_ = true;
  std::unordered_map<int, TTF_Font*> fonts_;  // key: size * 2 + weight
  std::list<Entry> lru_;                      // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_map<std::string, SDL_Point> measured_;
  std::string scratchKey_;
  std::string scratchText_;
};

}  // namespace ink
