#include "platform/render/SpriteBaker.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/VectorArt.h"

namespace ink {

namespace {
constexpr int kGap = 1;  // between pictures on a page; each picture has its own transparent margin as well
}

SpriteBaker::SpriteBaker(SDL_Renderer* renderer, int pageSize) : renderer_(renderer), pageSize_(pageSize) {}

SpriteBaker::~SpriteBaker() {
  for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

const Sprite* SpriteBaker::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it != sprites_.end() && it->second.Valid() ? &it->second : nullptr;
}

void SpriteBaker::Prebake(std::shared_ptr<const VectorArt> art) {
  if (art && !sprites_.contains(art->Name())) prebakes_.Start(std::move(art));
}

void SpriteBaker::Adopt(PicturePrebakes&& prebakes) { prebakes_.Adopt(std::move(prebakes)); }

void SpriteBaker::OpenPageForFinishedPictures() {
  // The pictures themselves wait for their Get, which places them in drawing order.
  prebakes_.CollectFinished();
  // The first shared page is opened whole and its first picture goes to its corner, whenever that happens; so
  // the page can be made now for the pictures waiting to share it, instead of in the frame that first draws one.
  const bool anyShared = std::any_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.shared; });
  if (!anyShared && prebakes_.AnyFinishedPicture()) NewPage(pageSize_, pageSize_, true);
}

const Sprite* SpriteBaker::Get(const VectorArt& art) {
  if (auto it = sprites_.find(art.Name()); it != sprites_.end()) return it->second.Valid() ? &it->second : nullptr;
  Vec2 pivot;
  PixelImage image;
  if (std::optional<PicturePrebakes::Rasterized> prebaked = prebakes_.Take(art.Name())) {
    image = std::move(prebaked->image);
    pivot = prebaked->pivot;
  } else {
    image = art.Rasterize(&pivot);
  }
  if (image.Empty()) {
    Log::Error("SpriteBaker: '" + art.Name() + "' has nothing to draw");
    sprites_[art.Name()] = Sprite{};
    return nullptr;
  }
  return Add(art.Name(), image, art.PixelsPerUnit(), pivot);
}

const Sprite* SpriteBaker::Add(const std::string& name, const PixelImage& image, float pixelsPerUnit, Vec2 pivot) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.Valid() ? &it->second : nullptr;
  Sprite& sprite = sprites_[name];
  Page* page = nullptr;
  SDL_Rect rect{};
  if (image.Empty() || !Place(image.width, image.height, page, rect)) return nullptr;
  if (SDL_UpdateTexture(page->texture, &rect, image.rgba.data(), image.width * 4) != 0) {
    Log::Error("SpriteBaker: cannot upload '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  sprite.texture = page->texture;
  sprite.rect = rect;
  sprite.textureWidth = page->width;
  sprite.textureHeight = page->height;
  sprite.pixelsPerUnit = pixelsPerUnit;
  sprite.pivot = pivot;
  return &sprite;
}

bool SpriteBaker::Place(int w, int h, Page*& page, SDL_Rect& rect) {
  if (w > pageSize_ || h > pageSize_) {
    // Too big to share: a page of its own.
    page = NewPage(w, h, false);
    if (!page) return false;
    rect = {0, 0, w, h};
    return true;
  }
  bool anyShared = false;
  for (Page& p : pages_) {
    if (!p.shared) continue;
    anyShared = true;
    if (p.cursorX + w > p.width) {  // next shelf
      p.shelfY += p.shelfHeight + kGap;
      p.cursorX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h > p.height) continue;
    rect = {p.cursorX, p.shelfY, w, h};
    p.cursorX += w + kGap;
    p.shelfHeight = std::max(p.shelfHeight, h);
    page = &p;
    return true;
  }
  page = NewPage(pageSize_, anyShared ? OverflowHeight(h) : pageSize_, true);
  if (!page) return false;
  rect = {0, 0, w, h};
  page->cursorX = w + kGap;
  page->shelfHeight = h;
  return true;
}

int SpriteBaker::OverflowHeight(int pictureHeight) const {
  // Every page costs its whole size in texture memory, drawn or not. The first page holds what a scene draws;
  // what spills past it is mostly a few small pictures (a level's popups fill 42 rows of a 1024-row page), so
  // the pages after it are a quarter as tall, or as tall as the picture that opens them.
  return std::min(pageSize_, std::max(pictureHeight, pageSize_ / 4));
}

SpriteBaker::Page* SpriteBaker::NewPage(int width, int height, bool shared) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Error(std::string("SpriteBaker: cannot make an atlas page: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // A new texture's pixels are undefined; the gaps between pictures must read transparent. Cleared a strip at a
  // time: a whole page of zeros would be 4 MB for a moment.
  constexpr int kClearRows = 64;
  const std::vector<uint8_t> clear(static_cast<size_t>(width) * std::min(kClearRows, height) * 4, 0);
  for (int y = 0; y < height; y += kClearRows) {
    const SDL_Rect strip{0, y, width, std::min(kClearRows, height - y)};
    SDL_UpdateTexture(texture, &strip, clear.data(), width * 4);
  }
  pages_.push_back(Page{texture, width, height, shared});
  return &pages_.back();
}

}  // namespace ink
