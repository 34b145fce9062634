#include "platform/render/FontCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>


namespace ink::test {
namespace {

// The size of a text as the font itself gives it, with a font opened apart from the cache's.
SDL_Point Measured(const std::string& text, int pixelSize, FontWeight weight) {
  const std::string file =
      std::string(INK_FONT_DIR) + (weight == FontWeight::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  SDL_Point size{-1, -1};
  if (font) TTF_SizeUTF8(font, text.c_str(), &size.x, &size.y);
  if (font) TTF_CloseFont(font);
  return size;
}

TEST(FontCache, KeptSizesAreTheOnesTheFontGivesForEachTextSizeAndWeight) {
  FontCache fonts(nullptr, INK_FONT_DIR);  // measuring needs no renderer
  ASSERT_TRUE(fonts.Ok());
  const struct {
    std::string text;
    int size;
    FontWeight weight;
  } cases[] = {
      {"8s", 40, FontWeight::Bold},           {"8s", 40, FontWeight::Regular},
      {"8s", 20, FontWeight::Bold},           {"1s", 40, FontWeight::Bold},
      {"LINES: 3", 28, FontWeight::Regular},  {"A text longer than a short string holds", 24, FontWeight::Regular},
      {"Ag", 24, FontWeight::Regular},        {"caf\xC3\xA9 \xE2\x82\xAC", 24, FontWeight::Bold},
  };
  // Twice over: the first round measures, the second answers from what was kept.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      const SDL_Point expected = Measured(c.text, c.size, c.weight);
      const SDL_Point got = fonts.Measure(c.text, c.size, c.weight);
      EXPECT_EQ(got.x, expected.x) << c.text << " at " << c.size << ", round " << round;
      EXPECT_EQ(got.y, expected.y) << c.text << " at " << c.size << ", round " << round;
    }
  EXPECT_EQ(fonts.Measure("", 24, FontWeight::Regular).x, 0);
}

// Two renderers, each with its fonts (a screenshot taken while the window is open): the one closed first must
// leave the font library to the other.
TEST(FontCache, ACacheClosedFirstLeavesTheFontLibraryToTheOther) {
  auto first = std::make_unique<FontCache>(nullptr, INK_FONT_DIR);
  FontCache second(nullptr, INK_FONT_DIR);
  ASSERT_TRUE(first->Ok() && second.Ok());
  const SDL_Point expected = Measured("LINES: 3", 28, FontWeight::Bold);
  ASSERT_GT(expected.x, 0);
  first->Measure("8s", 40, FontWeight::Bold);
  first.reset();
  const SDL_Point got = second.Measure("LINES: 3", 28, FontWeight::Bold);
  EXPECT_EQ(got.x, expected.x);
  EXPECT_EQ(got.y, expected.y);
  EXPECT_TRUE(second.Ok());
}


// A label keeps the slot of its text from frame to frame. Whatever the slot last held, a text asked for through
// it is the one the keyed lookup gives, also after the page was emptied or texts were pushed out of the cache.
// The cache holds eight texts on a small page, so that both happen within the table.
TEST(FontCache, ATextFoundThroughASlotIsTheOneItsKeyFinds) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  {
    FontCache fonts(sdl, INK_FONT_DIR, 8, 128, 128);
    FontCache other(sdl, INK_FONT_DIR, 8, 128, 128);
    ASSERT_TRUE(fonts.Ok() && other.Ok());
    enum class Before { Nothing, EmptyThePage, PushOutEveryText, OtherCacheFillsTheSlot };
    const struct {
      const char* why;
      Before before;
      std::string text;
      int size;
      FontWeight weight;
    } cases[] = {
        {"first ask", Before::Nothing, "8s", 40, FontWeight::Bold},
        {"the same again", Before::Nothing, "8s", 40, FontWeight::Bold},
        {"another weight", Before::Nothing, "8s", 40, FontWeight::Regular},
        {"a shorter text its key starts with", Before::Nothing, "8", 40, FontWeight::Regular},
        {"a longer text", Before::Nothing, "8s!", 40, FontWeight::Regular},
        {"another size", Before::Nothing, "8s", 20, FontWeight::Regular},
        {"after the page was emptied", Before::EmptyThePage, "8s", 20, FontWeight::Regular},
        {"after every text was pushed out", Before::PushOutEveryText, "8s", 20, FontWeight::Regular},
        {"too wide for the page, on a texture of its own", Before::Nothing, "WWWWWWWWWWWWWWWWWWWW", 30,
         FontWeight::Bold},
        {"the same again, off the page", Before::Nothing, "WWWWWWWWWWWWWWWWWWWW", 30, FontWeight::Bold},
        {"a slot the other cache filled", Before::OtherCacheFillsTheSlot, "LINES: 3", 16, FontWeight::Bold},
    };
    FontCache::Slot slot;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.why);
      if (c.before == Before::EmptyThePage) {
        const int rewrites = fonts.AtlasRewrites();
        for (int i = 0; fonts.AtlasRewrites() == rewrites && i < 100; ++i)
          fonts.Get("page " + std::to_string(i), 30, FontWeight::Regular);
        ASSERT_GT(fonts.AtlasRewrites(), rewrites);
      }
      if (c.before == Before::PushOutEveryText)
        for (int i = 0; i < 8; ++i) fonts.Get(std::to_string(i), 12, FontWeight::Regular);
      if (c.before == Before::OtherCacheFillsTheSlot) other.Get(c.text, c.size, c.weight, slot);
      const FontCache::Text got = fonts.Get(c.text, c.size, c.weight, slot);
      const FontCache::Text keyed = fonts.Get(c.text, c.size, c.weight);
      ASSERT_NE(keyed.texture, nullptr);
      EXPECT_EQ(got.texture, keyed.texture);
      EXPECT_EQ(got.source.x, keyed.source.x);
      EXPECT_EQ(got.source.y, keyed.source.y);
      EXPECT_EQ(got.source.w, keyed.source.w);
      EXPECT_EQ(got.source.h, keyed.source.h);
      EXPECT_EQ(got.width, keyed.width);
      EXPECT_EQ(got.height, keyed.height);
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace ink::test
