#include "platform/render/FontCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>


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

}  // namespace
}  // namespace ink::test
