/*
 * Checks the overlap depth of pairs of boxes and circles, upright or turned, against values worked
 * out by hand. Each case runs through one test that measures the pair in both orders. Touching and
 * separate shapes both have depth 0, never a negative gap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "levels/PropShape.h"

namespace ink {
namespace {

struct DepthCase {
  const char* name;
  PropShape a;
  PropShape b;
  float depth;
};
// Lets gtest name the failing case instead of dumping the bytes of its shapes.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class PropShapeDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(PropShapeDepth, IsTheShortestMoveThatPartsThemEitherWayRound) {
  const DepthCase& c = GetParam();
  EXPECT_NEAR(PropShape::Depth(c.a, c.b), c.depth, 1e-4f);
  // The same pair swapped: the depth may not depend on which shape comes first, also when a box
  // meets a circle.
  EXPECT_NEAR(PropShape::Depth(c.b, c.a), c.depth, 1e-4f);
}

// Half the diagonal of a 2 by 2 box, so turned by 45 degrees its corner reaches this far along x.
const float kRoot2 = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, PropShapeDepth,
    ::testing::Values(
        DepthCase{"BoxesTouching", PropShape::Box({0, 0}, {2, 2}), PropShape::Box({2, 0.5f}, {2, 2}), 0.0f},
        DepthCase{"BoxesApart", PropShape::Box({0, 0}, {2, 2}), PropShape::Box({3, 0}, {2, 2}), 0.0f},
        DepthCase{"BoxesOverlapping", PropShape::Box({0, 0}, {2, 2}), PropShape::Box({1.5f, 0.2f}, {2, 2}), 0.5f},
        // Out through the nearer side, not the far one.
        DepthCase{"BoxInsideABox", PropShape::Box({0, 0}, {4, 4}), PropShape::Box({0.5f, 0}, {1, 1}), 2.0f},
        DepthCase{"TurnedBoxTouching", PropShape::Box({0, 0}, {2, 2}, 45), PropShape::Box({kRoot2 + 1, 0}, {2, 2}), 0.0f},
        DepthCase{"TurnedBoxOverlapping", PropShape::Box({0, 0}, {2, 2}, 45),
                  PropShape::Box({kRoot2 + 0.9f, 0}, {2, 2}), 0.1f},
        // Their upright bounding boxes overlap; the turned box itself is clear of the small one.
        DepthCase{"TurnedBoxClearOfACorner", PropShape::Box({0, 0}, {2, 2}, 45),
                  PropShape::Box({1.2f, 1.2f}, {0.4f, 0.4f}), 0.0f},
        DepthCase{"TurnedAgainstTurned", PropShape::Box({0, 0}, {2, 2}, 30), PropShape::Box({0, 2.5f}, {2, 2}, -60),
                  0.0f},
        DepthCase{"CircleTouchingABox", PropShape::Box({0, 0}, {2, 2}), PropShape::Circle({1.5f, 0}, 0.5f), 0.0f},
        DepthCase{"CircleClearOfACorner", PropShape::Box({0, 0}, {2, 2}), PropShape::Circle({1.4f, 1.4f}, 0.5f), 0.0f},
        DepthCase{"CircleOnASide", PropShape::Box({0, 0}, {2, 2}), PropShape::Circle({1.3f, 0}, 0.5f), 0.2f},
        DepthCase{"CircleCentreInsideABox", PropShape::Box({0, 0}, {2, 2}), PropShape::Circle({0.8f, 0}, 0.5f), 0.7f},
        DepthCase{"CircleOnATurnedCorner", PropShape::Box({0, 0}, {2, 2}, 45), PropShape::Circle({1.7f, 0}, 0.5f),
                  0.5f - (1.7f - kRoot2)},
        DepthCase{"CirclesTouching", PropShape::Circle({0, 0}, 1), PropShape::Circle({1.5f, 0}, 0.5f), 0.0f},
        DepthCase{"CirclesOverlapping", PropShape::Circle({0, 0}, 1), PropShape::Circle({0.72f, 0.96f}, 0.5f), 0.3f}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace ink
