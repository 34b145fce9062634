#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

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

TEST(VectorArtTest, ALargePolygonRastersLikeTheSameShapeWithFewPoints) {
  // Many points take the row-at-a-time path; the same outline with its corners only takes the exact one.
  const std::vector<Vec2> corners{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<Vec2> dense;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    for (int k = 0; k < 4; ++k) dense.push_back(a + (b - a) * (float(k) / 4.0f));
  }
  ASSERT_GE(dense.size(), size_t{12});
  VectorArt few("few", 20.0f), many("many", 20.0f);
  few.Polygon(corners, Color{1.0f, 0.5f, 0.0f, 1.0f}).Outline(Color{0, 0, 1, 1}, 0.1f);
  many.Polygon(dense, Color{1.0f, 0.5f, 0.0f, 1.0f}).Outline(Color{0, 0, 1, 1}, 0.1f);
  const PixelImage a = few.Rasterize(), b = many.Rasterize();
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  EXPECT_LE(worst, 1);
  EXPECT_EQ(b.At(2 + 30, 2 + 10).a, 0);  // the notch stays empty
}

}  // namespace
}  // namespace ink::test
