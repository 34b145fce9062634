#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/ShadedArea.h"

namespace ink::test {
namespace {

constexpr SDL_FRect kView{0.0f, 0.0f, 100.0f, 200.0f};

SDL_Vertex V(float x, float y) { return {{x, y}, {255, 255, 255, 255}, {0.0f, 0.0f}}; }

struct TriangleCase {
  const char* name;
  SDL_FPoint a, b, c;
  double area;
};

class ShadedAreaTriangles : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(ShadedAreaTriangles, CountOnlyWhatFallsInTheViewport) {
  const TriangleCase& t = GetParam();
  EXPECT_NEAR(ShadedArea::Triangle(t.a, t.b, t.c, kView), t.area, 1e-3) << t.name;
  // The other winding shades the same pixels.
  EXPECT_NEAR(ShadedArea::Triangle(t.a, t.c, t.b, kView), t.area, 1e-3) << t.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadedAreaTriangles,
    ::testing::Values(TriangleCase{"Inside", {10, 10}, {50, 10}, {10, 50}, 800.0},
                      // A right triangle with legs of 40 from (-20, 10): right of x = 0 only its tip, a right
                      // triangle with legs of 20, is inside.
                      TriangleCase{"AcrossTheLeftEdge", {-20, 10}, {20, 10}, {-20, 50}, 20.0 * 20.0 / 2.0},
                      TriangleCase{"Outside", {-50, -50}, {-10, -50}, {-50, -10}, 0.0},
                      // Much larger than the viewport on every side: the viewport itself.
                      TriangleCase{"CoveringTheView", {-1000, -1000}, {3000, -1000}, {-1000, 3000}, 100.0 * 200.0},
                      TriangleCase{"Degenerate", {10, 10}, {20, 20}, {30, 30}, 0.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ShadedAreaTest, GeometryCountsEveryIndexedTriangleAndUnindexedOnesByThree) {
  // A full-screen quad as two triangles, plus a triangle hanging half outside the bottom edge.
  const std::vector<SDL_Vertex> quad{V(0, 0), V(100, 0), V(100, 200), V(0, 200), V(40, 180), V(60, 180), V(50, 220)};
  const std::vector<int> indices{0, 1, 2, 0, 2, 3, 4, 5, 6};
  // The last triangle: base 20 at y = 180, apex at y = 220; its top half, above y = 200, is 20 x 20 less the tip.
  const double hanging = 20.0 * 40.0 / 2.0 - 10.0 * 20.0 / 2.0;
  EXPECT_NEAR(ShadedArea::Triangles(quad, indices, kView), 100.0 * 200.0 + hanging, 1e-3);
  const std::vector<SDL_Vertex> unindexed{V(0, 0), V(100, 0), V(100, 200), V(0, 0), V(100, 200), V(0, 200)};
  EXPECT_NEAR(ShadedArea::Triangles(unindexed, {}, kView), 100.0 * 200.0, 1e-3);
  // An index past the vertices is a triangle SDL would refuse: nothing is counted for it.
  const std::vector<int> broken{0, 1, 9};
  EXPECT_EQ(ShadedArea::Triangles(quad, broken, kView), 0.0);
}

TEST(ShadedAreaTest, RectanglesAreClippedToTheViewport) {
  EXPECT_EQ(ShadedArea::Rect({10, 10, 20, 30}, kView), 600.0);
  EXPECT_EQ(ShadedArea::Rect({-10, 190, 20, 30}, kView), 100.0);
  EXPECT_EQ(ShadedArea::Rect({200, 0, 20, 30}, kView), 0.0);
}

}  // namespace
}  // namespace ink::test
