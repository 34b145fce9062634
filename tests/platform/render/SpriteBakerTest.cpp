#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/render/SpriteBaker.h"
#include "platform/render/VectorArt.h"

namespace ink::test {
namespace {

// A small software renderer for the baker's pages, let go of when the test ends however it ends.
struct SoftwareTarget {
  SoftwareTarget()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

PixelImage Opaque(int width, int height) {
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  return image;
}

// A page is paid for in full whether its pictures fill it or not: the pages that open once the first one is
// full are only as tall as what spills over needs.
TEST(SpriteBaker, PagesAfterTheFirstAreAsTallAsTheirPicturesNeed) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr);
  SDL_Renderer* renderer = target.renderer;
  {
    SpriteBaker baker(renderer, 64);
    const Sprite* first = baker.Add("fills the first page", Opaque(64, 64), 100.0f, {0.5f, 0.5f});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textureHeight, 64);

    struct Case {
      int width, height;
      int pageHeight;  // of the page the picture lands on
      int pages;       // after it
    };
    const Case cases[] = {
        {10, 5, 16, 2},   // spills over: a quarter of a page
        {10, 5, 16, 2},   // shares that page
        {10, 30, 30, 3},  // taller than a quarter: as tall as itself
        {10, 10, 16, 3},  // back on the quarter page, beside the first spill
        {80, 10, 10, 4},  // wider than any page: one of its own, its own size
    };
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(n);
      const Sprite* sprite = baker.Add("picture " + std::to_string(n++), Opaque(c.width, c.height), 100.0f,
                                       {0.5f, 0.5f});
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->textureHeight, c.pageHeight);
      EXPECT_EQ(baker.PageCount(), c.pages);
      EXPECT_LE(sprite->rect.y + sprite->rect.h, sprite->textureHeight);
    }
  }
}

VectorArt Square(const std::string& name, float side) {
  VectorArt art(name);
  art.Rect({0, 0}, {side, side}, Color{1, 0.5f, 0.25f, 1});
  return art;
}

// Once a prebaked picture is rasterised the first shared page opens for it, ahead of its first draw; the
// pictures still take their places in the order they are first drawn, as on a baker that opened nothing early.
TEST(SpriteBaker, TheFirstSharedPageOpensForAFinishedPictureAndMovesNoPicture) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr);
  SDL_Renderer* renderer = target.renderer;
  const VectorArt big = Square("big", 1.5f), first = Square("first", 0.2f), second = Square("second", 0.3f);
  std::vector<SDL_Rect> placed[2];
  for (int early = 0; early < 2; ++early) {
    SCOPED_TRACE(early ? "page opened once baked" : "page opened at first use");
    SpriteBaker baker(renderer, 64);
    for (const VectorArt* art : {&second, &big, &first}) baker.Prebake(std::make_shared<VectorArt>(*art));
    if (early) {
      // The workers' pictures are small; this waits for them without a sleep.
      for (int tries = 0; tries < 100000000 && baker.PageCount() == 0; ++tries) baker.OpenPageForFinishedPictures();
      EXPECT_EQ(baker.PageCount(), 1) << "no page was opened for the finished pictures";
      EXPECT_EQ(baker.SpriteCount(), 0) << "a picture was placed before its first draw";
    }
    for (const VectorArt* art : {&first, &second, &big}) {
      const Sprite* sprite = baker.Get(*art);
      ASSERT_NE(sprite, nullptr);
      placed[early].push_back(sprite->rect);
      placed[early].push_back({sprite->textureWidth, sprite->textureHeight, 0, 0});
    }
  }
  ASSERT_EQ(placed[0].size(), placed[1].size());
  for (size_t i = 0; i < placed[0].size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SDL_RectEquals(&placed[0][i], &placed[1][i]));
  }
}

}  // namespace
}  // namespace ink::test
