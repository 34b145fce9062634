#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Color.h"
#include "platform/render/TextAtlas.h"

namespace ink {

enum class FontWeight { Regular, Bold };

// Fonts by size and rendered texts, kept on one shared page (TextAtlas). Text that stays the same from frame to
// frame is drawn from the cache, so a steady screen renders no glyphs and allocates nothing. The page starts at
// half its height and grows to its whole size the first time it fills. A full page is emptied and filled again; when one frame's texts alone overflow it, it grows instead (to kMaxAtlasSide on a
// side), so that a screen full of text does not render all of it anew every frame. A text too large for the
// page gets a texture of its own.
class FontCache {
  struct Entry;

 public:
  // Every page costs its whole size in texture memory. A session of plays of a level with the "fill" ads (the
  // HUD, the collapsible banner, the win popup, the interstitials and native ads between plays) draws some fifty
  // texts, which overflow 512 x 512 once, and every text on it is then rendered anew in one frame.
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kAtlasHeight = 512;
  static constexpr int kMaxAtlasSide = 2048;

  FontCache(SDL_Renderer* renderer, std::string fontDir, size_t capacity = 256, int atlasWidth = kAtlasWidth,
            int atlasHeight = kAtlasHeight);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  struct Text {
    SDL_Texture* texture = nullptr;  // white glyphs; tinted at draw time
    SDL_Rect source{};               // where the glyphs are on the texture
    int textureWidth = 1;
    int textureHeight = 1;
    int width = 0;
    int height = 0;
  };
  // The region stays valid until the cache is asked for a text it has to render; use it at once. When the page
  // is full, `beforeAtlasRewrite` runs first (drawing sends what it gathered from the page), then the page is
  // emptied and filled again.
  Text Get(std::string_view text, int pixelSize, FontWeight weight);
  // Where a caller's text was found the last time, so that a label asking for the same text every frame skips
  // building and hashing its key. It holds only while no text has left the cache since, and only for the text,
  // size and weight it was found for; otherwise the text is looked up by its key and the slot moves to it. A
  // slot belongs to the cache that filled it, for that cache's life.
  class Slot {
    friend class FontCache;
    const FontCache* cache_ = nullptr;
    uint64_t forgets_ = 0;
    std::list<Entry>::iterator entry_{};
  };
  Text Get(std::string_view text, int pixelSize, FontWeight weight, Slot& slot);
  void SetBeforeAtlasRewrite(std::function<void()> beforeRewrite) { beforeRewrite_ = std::move(beforeRewrite); }

  // The shared page and the point of it that reads white, for shapes drawn beside the texts; null without one.
  struct Solid {
    SDL_Texture* texture = nullptr;
    SDL_FPoint uv{};
  };
  Solid SolidPatch();
  // How often the page has been emptied (or grown) for lack of room, and its size now (0 x 0 before the first
  // text).
  int AtlasRewrites() const { return rewrites_; }
  SDL_Point AtlasSize() const;
  // The renderer's frame starts: a page that overflows twice before the next one is too small for a frame.
  void BeginFrame() { ++frame_; }
  // Size of the text without rendering it. Sizes are kept (up to `capacity` texts, then the kept ones are
  // forgotten), so a text measured again, as a text that changes back and forth is, costs no shaping.
  SDL_Point Measure(std::string_view text, int pixelSize, FontWeight weight);
  bool Ok() const { return ok_; }

 private:
  // The weight's font at `pixelSize`; nullptr (and the cache no longer Ok) when it cannot be opened or sized.
  TTF_Font* Font(int pixelSize, FontWeight weight);
  // The cache key of a text in scratchKey_, and its text with a terminating zero in scratchText_.
  void SetScratch(std::string_view text, int pixelSize, FontWeight weight);
  TextAtlas* Atlas();
  // Puts the rendered text on the page, emptying it first when it is full; false when the text is too large.
  bool PlaceOnAtlas(SDL_Surface& surface, Text& text);
  void ForgetLeastRecent();
  static int FontKey(int pixelSize, FontWeight weight) { return pixelSize * 2 + (weight == FontWeight::Bold ? 1 : 0); }
  // The text, rendered now if the cache does not hold it, and its entry: lru_.end() when the cache does not
  // keep it (it cannot be drawn, or there is no room at all).
  std::list<Entry>::iterator Find(std::string_view text, int pixelSize, FontWeight weight, Text& found);
  void Erase(std::list<Entry>::iterator entry);
  struct Entry {
    std::string key;
    Text text;
    bool onAtlas = false;
    int font = 0;            // FontKey of the text
    size_t textLength = 0;   // the key starts with the text
  };
  SDL_Renderer* renderer_;
  std::string fontDir_;
  size_t capacity_;
  int atlasWidth_;
  int atlasHeight_;
  std::unique_ptr<TextAtlas> atlas_;
  bool atlasFailed_ = false;
  std::function<void()> beforeRewrite_;
  int rewrites_ = 0;
  uint64_t forgets_ = 0;  // texts that have left the cache, so far
  int64_t frame_ = 0;
  int64_t lastRewriteFrame_ = -1;
  bool ok_ = true;
  bool holdsLibrary_ = false;  // this cache's TTF_Init succeeded, so it owes one TTF_Quit
  // One open font per weight, set to the size last asked for: each open font holds its own copy of the file's
  // tables and shaping data (about 0.2 MB), and a scene uses a dozen sizes. Sizes change only when a text is
  // measured or rendered anew, never for one already kept.
  struct Face {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::array<Face, 2> faces_;  // by weight: regular, bold
  std::list<Entry> lru_;                      // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_map<std::string, SDL_Point> measured_;
  std::string scratchKey_;
  std::string scratchText_;
};

}  // namespace ink
