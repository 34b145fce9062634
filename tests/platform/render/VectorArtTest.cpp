#include <gtest/gtest.h>

#include <array>

#include "platform/render/VectorArt.h"

namespace ink::test {
namespace {

TEST(VectorArtTest, RasterisesShapesWithSoftEdgesAndOutlines) {
  VectorArt art("disc", 20.0f);
  art.Circle({0, 0}, 1.0f, Color{1, 0, 0, 1}).Outline(Color{0, 0, 1, 1}, 0.2f);
  Vec2 pivot;
  const PixelImage image = art.Rasterize(&pivot);
  // 2.2 units across at 20 pixels per unit, plus the margin on each side.
  EXPECT_EQ(image.width, 44 + 4);
  EXPECT_EQ(image.height, 44 + 4);
  EXPECT_NEAR(pivot.x, 0.5f, 1e-6f);
  EXPECT_NEAR(pivot.y, 0.5f, 1e-6f);
  const int c = image.width / 2;
  const SDL_Color centre = image.At(c, c);
  EXPECT_EQ((std::array<int, 4>{centre.r, centre.g, centre.b, centre.a}), (std::array<int, 4>{255, 0, 0, 255}));
  const SDL_Color rim = image.At(c + 20, c);  // on the edge, inside the outline
  EXPECT_EQ((std::array<int, 4>{rim.r, rim.g, rim.b, rim.a}), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(image.At(0, 0).a, 0);
  // Going out along the diagonal, coverage falls off over about a pixel instead of stepping.
  bool partial = false;
  for (int i = 0; i < c; ++i) {
    const Uint8 a = image.At(c + i, c + i).a;
    partial = partial || (a > 0 && a < 255);
  }
  EXPECT_TRUE(partial);
}

TEST(VectorArtTest, PivotIsWhereTheOriginFalls) {
  VectorArt art("bar", 10.0f);
  art.Rect({1.0f, 0.5f}, {2.0f, 1.0f}, Color::White());  // from (0, 0) to (2, 1)
  Vec2 pivot;
  const PixelImage image = art.Rasterize(&pivot);
  EXPECT_EQ(image.width, 24);
  EXPECT_EQ(image.height, 14);
  EXPECT_NEAR(pivot.x, 2.0f / 24.0f, 1e-6f);
  EXPECT_NEAR(pivot.y, 2.0f / 14.0f, 1e-6f);
  // A concave polygon is filled inside only.
  VectorArt ell("ell", 10.0f);
  ell.Polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, Color::White());
  const PixelImage l = ell.Rasterize();
  EXPECT_EQ(l.At(2 + 5, 2 + 5).a, 255);    // upper-left arm (rows run downwards)
  EXPECT_EQ(l.At(2 + 15, 2 + 5).a, 0);     // the notch
  EXPECT_EQ(l.At(2 + 15, 2 + 15).a, 255);  // lower-right arm
}

}  // namespace
}  // namespace ink::test
