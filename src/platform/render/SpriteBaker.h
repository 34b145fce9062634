#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/PicturePrebakes.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Sprite.h"

namespace ink {

class VectorArt;

// Rasterises vector art on first use and keeps the result by the art's name. Pictures share large atlas pages,
// so sprites of different pictures still draw in one batch.
class SpriteBaker {
 public:
  explicit SpriteBaker(SDL_Renderer* renderer, int pageSize = 1024);
  ~SpriteBaker();
  SpriteBaker(const SpriteBaker&) = delete;
  SpriteBaker& operator=(const SpriteBaker&) = delete;

  // The sprite of `art`; nullptr (logged once) when it cannot be made. The pointer stays valid as long as this
  // baker does.
  const Sprite* Get(const VectorArt& art);
  // Starts rasterising `art` on a worker thread; the first Get of it uploads the result (waiting for it if
  // need be) instead of rasterising again. The picture must not change meanwhile (art is shared as const).
  void Prebake(std::shared_ptr<const VectorArt> art);
  // Takes over pictures whose rasterising started before this baker existed.
  void Adopt(PicturePrebakes&& prebakes);
  // Opens the first shared page once a prebaked picture that will share it is rasterised, so that the first
  // frame of the scene that draws it does not make the page. The pictures still wait for their first Get, which
  // places them in drawing order. Waits for no worker.
  void OpenPageForFinishedPictures();
  // A sprite from pixels made elsewhere, kept under `name` (the first image given a name wins).
  const Sprite* Add(const std::string& name, const PixelImage& image, float pixelsPerUnit, Vec2 pivot);
  const Sprite* Find(const std::string& name) const;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool shared = true;   // false: one picture too big to share fills it
    int cursorX = 0;      // next free column on the current shelf
    int shelfY = 0;       // top of the current shelf
    int shelfHeight = 0;
  };
  bool Place(int w, int h, Page*& page, SDL_Rect& rect);
  int OverflowHeight(int pictureHeight) const;
  Page* NewPage(int width, int height, bool shared);

  SDL_Renderer* renderer_;
  int pageSize_;
  std::vector<Page> pages_;
  std::unordered_map<std::string, Sprite> sprites_;  // an invalid sprite marks a picture that failed
  // Declared last: destroying it waits for its workers, before the pages go.
  PicturePrebakes prebakes_;
};

}  // namespace ink
