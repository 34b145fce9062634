#include "platform/render/FontCache.h"

#include <charconv>

#include "platform/engine/Log.h"

namespace ink {

FontCache::FontCache(SDL_Renderer* renderer, std::string fontDir, size_t capacity)
    : renderer_(renderer), fontDir_(std::move(fontDir)), capacity_(capacity) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("FontCache: text is unavailable: ") + TTF_GetError());
    ok_ = false;
  }
  scratchKey_.reserve(128);
  scratchText_.reserve(128);
  measured_.reserve(capacity_);
}

FontCache::~FontCache() {
  for (auto& e : lru_) SDL_DestroyTexture(e.text.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* FontCache::Font(int pixelSize, FontWeight weight) {
  if (!ok_) return nullptr;
  const int key = pixelSize * 2 + (weight == FontWeight::Bold ? 1 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string file = fontDir_ + (weight == FontWeight::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    Log::Error("FontCache: cannot open " + file + ": " + TTF_GetError());
    ok_ = false;
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

void FontCache::SetScratch(std::string_view text, int pixelSize, FontWeight weight) {
  scratchText_.assign(text);
  scratchKey_.assign(text);
  scratchKey_ += '\x1f';
  const int font = pixelSize * 2 + (weight == FontWeight::Bold ? 1 : 0);
  char digits[16];
  scratchKey_.append(digits, std::to_chars(digits, digits + sizeof digits, font).ptr);
}

SDL_Point FontCache::Measure(std::string_view text, int pixelSize, FontWeight weight) {
  TTF_Font* font = Font(pixelSize, weight);
  SDL_Point size{0, 0};
  if (!font || text.empty()) return size;
  SetScratch(text, pixelSize, weight);
  if (auto it = measured_.find(scratchKey_); it != measured_.end()) return it->second;
  TTF_SizeUTF8(font, scratchText_.c_str(), &size.x, &size.y);
  if (measured_.size() >= capacity_) measured_.clear();
  measured_.emplace(scratchKey_, size);
  return size;
}

FontCache::Text FontCache::Get(std::string_view text, int pixelSize, FontWeight weight) {
  if (text.empty()) return {};
  SetScratch(text, pixelSize, weight);
  if (auto it = index_.find(scratchKey_); it != index_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->text;
  }
  TTF_Font* font = Font(pixelSize, weight);
  if (!font) return {};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratchText_.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return {};
  Text t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!t.texture) return {};
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  lru_.push_front({scratchKey_, t});
  index_[scratchKey_] = lru_.begin();
  while (lru_.size() > capacity_) {
    SDL_DestroyTexture(lru_.back().text.texture);
    index_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return t;
}

}  // namespace ink
