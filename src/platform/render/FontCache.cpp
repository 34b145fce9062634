#include "platform/render/FontCache.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Log.h"

namespace ink {

FontCache::FontCache(SDL_Renderer* renderer, std::string fontDir, size_t capacity, int atlasWidth, int atlasHeight)
    : renderer_(renderer),
      fontDir_(std::move(fontDir)),
      capacity_(capacity),
      atlasWidth_(atlasWidth),
      atlasHeight_(atlasHeight) {
  // The library counts its users: each cache holds it open until it closes, whichever cache closes first.
  if (TTF_Init() != 0) {
    Log::Error(std::string("FontCache: text is unavailable: ") + TTF_GetError());
    ok_ = false;
  } else {
    holdsLibrary_ = true;
  }
  scratchKey_.reserve(128);
  scratchText_.reserve(128);
  measured_.reserve(capacity_);
}

FontCache::~FontCache() {
  for (auto& e : lru_)
    if (!e.onAtlas) SDL_DestroyTexture(e.text.texture);
  for (Face& face : faces_)
    if (face.font) TTF_CloseFont(face.font);
  if (holdsLibrary_) TTF_Quit();
}

TTF_Font* FontCache::Font(int pixelSize, FontWeight weight) {
  if (!ok_) return nullptr;
  Face& face = faces_[weight == FontWeight::Bold ? 1 : 0];
  if (face.font && face.pixelSize == pixelSize) return face.font;
  const std::string file = fontDir_ + (weight == FontWeight::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  if (!face.font) {
    face.font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!face.font) {
      Log::Error("FontCache: cannot open " + file + ": " + TTF_GetError());
      ok_ = false;
      return nullptr;
    }
  } else if (TTF_SetFontSize(face.font, pixelSize) != 0) {
    Log::Error("FontCache: cannot size " + file + " to " + std::to_string(pixelSize) + ": " + TTF_GetError());
    ok_ = false;
    return nullptr;
  }
  face.pixelSize = pixelSize;
  return face.font;
}

void FontCache::SetScratch(std::string_view text, int pixelSize, FontWeight weight) {
  scratchText_.assign(text);
  scratchKey_.assign(text);
  scratchKey_ += '\x1f';
  const int font = FontKey(pixelSize, weight);
  char digits[16];
  scratchKey_.append(digits, std::to_chars(digits, digits + sizeof digits, font).ptr);
}

SDL_Point FontCache::Measure(std::string_view text, int pixelSize, FontWeight weight) {
  SDL_Point size{0, 0};
  if (!ok_ || text.empty()) return size;
  SetScratch(text, pixelSize, weight);
  if (auto it = measured_.find(scratchKey_); it != measured_.end()) return it->second;
  TTF_Font* font = Font(pixelSize, weight);
  if (!font) return size;
  TTF_SizeUTF8(font, scratchText_.c_str(), &size.x, &size.y);
  if (measured_.size() >= capacity_) measured_.clear();
  measured_.emplace(scratchKey_, size);
  return size;
}

TextAtlas* FontCache::Atlas() {
  if (!atlas_ && !atlasFailed_) {
    // Half the page first: a screen of a few texts (a level without ads) fits, and the page grows to its whole
    // size the first time it fills.
    atlas_ = std::make_unique<TextAtlas>(renderer_, atlasWidth_, std::max(1, atlasHeight_ / 2));
    if (!atlas_->Ok()) {
      atlas_.reset();
      atlasFailed_ = true;  // texts then get textures of their own, and shapes stay untextured
    }
  }
  return atlas_.get();
}

SDL_Point FontCache::AtlasSize() const {
  return atlas_ ? SDL_Point{atlas_->Width(), atlas_->Height()} : SDL_Point{0, 0};
}

FontCache::Solid FontCache::SolidPatch() {
  TextAtlas* atlas = Atlas();
  return atlas ? Solid{atlas->Texture(), atlas->SolidUv()} : Solid{};
}

void FontCache::ForgetLeastRecent() {
  Entry& last = lru_.back();
  if (!last.onAtlas) SDL_DestroyTexture(last.text.texture);  // a place on the page is taken back when it is emptied
  Erase(std::prev(lru_.end()));
}

void FontCache::Erase(std::list<Entry>::iterator entry) {
  index_.erase(entry->key);
  lru_.erase(entry);
  ++forgets_;  // every slot may now point at the text that left
}

bool FontCache::PlaceOnAtlas(SDL_Surface& surface, Text& text) {
  TextAtlas* atlas = Atlas();
  if (!atlas || !atlas->Fits(surface.w, surface.h)) return false;
  SDL_Rect placed{};
  if (!atlas->Add(surface, placed)) {
    // Full: what was gathered from the page goes out before the page is filled again, and every text on it is
    // rendered anew when next asked for.
    if (beforeRewrite_) beforeRewrite_();
    const bool frameOverflows = lastRewriteFrame_ == frame_;
    lastRewriteFrame_ = frame_;
    ++rewrites_;
    const bool belowItsSize = atlas->Height() < atlasHeight_;
    if ((frameOverflows || belowItsSize) && std::min(atlas->Width(), atlas->Height()) < kMaxAtlasSide) {
      // The longer side stays the width: 1024 x 512, 1024 x 1024, 2048 x 1024, ...
      const bool wider = atlas->Width() <= atlas->Height();
      auto larger = std::make_unique<TextAtlas>(renderer_, atlas->Width() * (wider ? 2 : 1),
                                                atlas->Height() * (wider ? 1 : 2));
      if (larger->Ok()) {
        atlas_ = std::move(larger);  // SDL draws what it was sent from the old page before the page goes
        atlas = atlas_.get();
      }
    }
    atlas->Clear();
    for (auto it = lru_.begin(); it != lru_.end();) {
      const auto next = std::next(it);
      if (it->onAtlas) Erase(it);
      it = next;
    }
    if (!atlas->Add(surface, placed)) return false;
  }
  text = Text{atlas->Texture(), placed, atlas->Width(), atlas->Height(), surface.w, surface.h};
  return true;
}

FontCache::Text FontCache::Get(std::string_view text, int pixelSize, FontWeight weight) {
  Text t;
  Find(text, pixelSize, weight, t);
  return t;
}

FontCache::Text FontCache::Get(std::string_view text, int pixelSize, FontWeight weight, Slot& slot) {
  if (slot.cache_ == this && slot.forgets_ == forgets_) {
    // No text has left since the slot was filled, so its entry is still in the list.
    const Entry& e = *slot.entry_;
    if (e.font == FontKey(pixelSize, weight) && e.textLength == text.size() &&
        e.key.compare(0, text.size(), text) == 0) {
      lru_.splice(lru_.begin(), lru_, slot.entry_);
      return e.text;
    }
  }
  Text t;
  const auto entry = Find(text, pixelSize, weight, t);
  slot = Slot{};
  if (entry != lru_.end()) {
    slot.cache_ = this;
    slot.forgets_ = forgets_;
    slot.entry_ = entry;
  }
  return t;
}

std::list<FontCache::Entry>::iterator FontCache::Find(std::string_view text, int pixelSize, FontWeight weight,
                                                      Text& found) {
  found = {};
  if (text.empty()) return lru_.end();
  SetScratch(text, pixelSize, weight);
  if (auto it = index_.find(scratchKey_); it != index_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    found = it->second->text;
    return it->second;
  }
  TTF_Font* font = Font(pixelSize, weight);
  if (!font) return lru_.end();
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratchText_.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return lru_.end();
  Text t;
  const bool onAtlas = PlaceOnAtlas(*surface, t);
  if (!onAtlas) {
    t = Text{SDL_CreateTextureFromSurface(renderer_, surface), SDL_Rect{0, 0, surface->w, surface->h}, surface->w,
             surface->h, surface->w, surface->h};
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(surface);
  if (!t.texture) return lru_.end();
  lru_.push_front({scratchKey_, t, onAtlas, FontKey(pixelSize, weight), text.size()});
  index_[scratchKey_] = lru_.begin();
  while (lru_.size() > capacity_) ForgetLeastRecent();
  found = t;
  // Only a cache without room lets the new text go at once, and then every text has left it.
  return lru_.empty() ? lru_.end() : lru_.begin();
}

}  // namespace ink
