/*
 * Probes the world with circle overlaps, circle casts, line casts and point overlaps, and compares
 * the results with hand-computed geometry. The Physics2D calls are static and take no world, yet
 * they answer for the world the fixture has set up. Most tests query straight after adding the
 * colliders, without stepping the engine, so queries must not depend on a step having run. The
 * tables list points just inside and just outside an outline, which pins down radii, edge
 * thickness, rotation and layer masks.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsHarness.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace ink::test {
namespace {

using PhysicsQueries = PhysicsHarness;

// A wall on "CantDrawOver" at the origin and a water trigger on "Water" at x = 5.
class PhysicsMaskedQueries : public PhysicsHarness {
 protected:
  // The layers are defined before the objects use them, and the masks in the test are looked up by
  // the same names. The pool is a trigger so that the test also shows queries finding triggers.
  PhysicsMaskedQueries() {
    cantDrawOver_ = world().Layers().Define("CantDrawOver");
    water_ = world().Layers().Define("Water");
    SceneObject* wall = Make("wall", {0.0f, 0.0f});
    wall->SetLayer(cantDrawOver_);
    wall->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    SceneObject* pool = Make("pool", {5.0f, 0.0f}, "Water");
    pool->SetLayer(water_);
    pool->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f})->SetTrigger(true);
  }
  int cantDrawOver_ = -1;
  int water_ = -1;
};

TEST_F(PhysicsMaskedQueries, AMaskSeesOnlyItsLayersTriggersIncluded) {
  const LayerMask wallMask = Physics2D::GetMask({"CantDrawOver"});
  const LayerMask waterMask = LayerMask::Of(Physics2D::NameToLayer("Water"));
  struct Case {
    Vec2 at;
    LayerMask mask;
    const char* expected;  // object name, or nullptr
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, wallMask, "wall"},
      {{0.0f, 0.0f}, waterMask, nullptr},
      {{5.0f, 0.0f}, waterMask, "pool"},
      {{5.0f, 0.0f}, wallMask, nullptr},
      {{5.0f, 0.0f}, LayerMask::Everything(), "pool"},
  };
  for (const Case& c : cases) {
    Collider2D* overlap = Physics2D::OverlapCircle(c.at, 0.1f, c.mask);
    // The zero direction makes the cast stay in place despite its distance of 1, so it should
    // agree with the overlap above.
    RaycastHit2D cast = Physics2D::CircleCast(c.at, 0.1f, {}, 1.0f, c.mask);
    // The line reaches 2 units to either side. Around x = 5 it covers 3 to 7, which crosses the
    // pool (4.5 to 5.5) but stays clear of the wall, which ends at 0.5.
    RaycastHit2D line = Physics2D::Linecast(c.at - Vec2{2.0f, 0.0f}, c.at + Vec2{2.0f, 0.0f}, c.mask);
    if (c.expected) {
      // Asserted rather than expected, because the next line dereferences the pointer.
      ASSERT_NE(overlap, nullptr) << c.expected;
      EXPECT_EQ(overlap->Owner().Name(), c.expected);
      ASSERT_TRUE(cast) << c.expected;
      EXPECT_EQ(cast.object->Name(), c.expected);
      ASSERT_TRUE(line) << c.expected;
      EXPECT_EQ(line.object->Name(), c.expected);
    } else {
      EXPECT_EQ(overlap, nullptr);
      EXPECT_FALSE(cast);
      EXPECT_FALSE(line);
    }
  }
}

TEST_F(PhysicsQueries, CircleCastWithZeroDirectionFindsAThickEdgeWithinItsRadius) {
  SceneObject* line = Make("line", {});
  // The second segment rises from (0, 0) to (2, 1), so the probe at (1, 0.5) lies right on it. The
  // probe at (1, 1) is about 0.447 away, just beyond the combined radius of 0.4.
  line->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-2.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, 1.0f}}, 0.3f);
  struct Case {
    Vec2 at;
    bool hit;
  };
  // Probe radius 0.1 against edge radius 0.3: anything closer than 0.4 to the polyline overlaps.
  const Case cases[] = {
      {{-1.0f, 0.35f}, true}, {{-1.0f, 0.45f}, false}, {{-2.35f, 0.0f}, true},  // round end cap
      {{-2.45f, 0.0f}, false}, {{1.0f, 0.5f}, true},   {{1.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::CircleCast(c.at, 0.1f, {}, 1.0f);
    EXPECT_EQ(static_cast<bool>(hit), c.hit) << c.at.x << "," << c.at.y;
    if (hit) {
      EXPECT_EQ(hit.object, line);
    }
  }
}

TEST_F(PhysicsQueries, LinecastReportsTheFirstHitPointNormalAndFraction) {
  Make("box", {3.0f, 0.0f})->AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f});  // x 2..4
  Make("far", {8.0f, 0.0f})->AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f});  // behind it
  Make("stroke", {})->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{0.0f, 3.0f}, {0.0f, 5.0f}}, 0.25f);
  struct Case {
    Vec2 from, to;
    std::optional<Vec2> point;
    Vec2 normal;
    float fraction;
  };
  // For a line that starts inside a collider, the hit is the start point itself, with fraction 0
  // and a normal pointing back against the line's direction. The last line passes below both
  // boxes, whose lower faces are at y = -1.
  const Case cases[] = {
      {{0.0f, 0.0f}, {10.0f, 0.0f}, Vec2{2.0f, 0.0f}, {-1.0f, 0.0f}, 0.2f},
      {{10.0f, 0.5f}, {0.0f, 0.5f}, Vec2{9.0f, 0.5f}, {1.0f, 0.0f}, 0.1f},
      {{-5.0f, 4.0f}, {5.0f, 4.0f}, Vec2{-0.25f, 4.0f}, {-1.0f, 0.0f}, 0.475f},  // the stroke's thickness
      {{3.0f, 0.0f}, {3.0f, 10.0f}, Vec2{3.0f, 0.0f}, {0.0f, -1.0f}, 0.0f},     // starts inside the box
      {{0.0f, -2.0f}, {10.0f, -2.0f}, std::nullopt, {}, 0.0f},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::Linecast(c.from, c.to);
    // The assert stops the test on a mismatch, so the point is read below only when the case has
    // one.
    ASSERT_EQ(static_cast<bool>(hit), c.point.has_value()) << c.from.x << "," << c.from.y;
    if (!hit) continue;
    EXPECT_NEAR(hit.point.x, c.point->x, 0.02f);
    EXPECT_NEAR(hit.point.y, c.point->y, 0.02f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit.fraction, c.fraction, 0.005f);
  }
}

TEST_F(PhysicsQueries, ConcavePolygonsAndTurnedBoxesCoverExactlyTheirOutline) {
  // An L, clockwise, with its notch at the top right; and a 2 x 2 box turned 45 degrees at x = 10.
  Make("ell", {})->AddComponent<PolygonCollider2D>(
      std::vector<Vec2>{{0.0f, 0.0f}, {0.0f, 3.0f}, {1.0f, 3.0f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 0.0f}});
  // Turned by 45 degrees, the box reaches about 1.414 from its centre along the axes, so 1.3 above
  // the centre is inside. The offset (0.9, 0.9) would be inside the unturned box, but its distance
  // along the diagonal is about 1.27, beyond the half width of 1.
  Make("diamond", {10.0f, 0.0f})->AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f}, Vec2{}, 45.0f);
  struct Case {
    Vec2 at;
    const char* expected;
  };
  const Case cases[] = {
      {{0.5f, 2.5f}, "ell"},     {{2.5f, 0.5f}, "ell"},      {{2.0f, 2.0f}, nullptr},  // in the notch
      {{10.0f, 1.3f}, "diamond"}, {{10.9f, 0.9f}, nullptr},  // the corner of the unturned box
  };
  for (const Case& c : cases) {
    Collider2D* found = Physics2D::OverlapPoint(c.at);
    if (c.expected) {
      ASSERT_NE(found, nullptr) << c.at.x << "," << c.at.y;
      EXPECT_EQ(found->Owner().Name(), c.expected);
    } else {
      EXPECT_EQ(found, nullptr) << c.at.x << "," << c.at.y;
    }
  }
}

TEST_F(PhysicsQueries, QueriesSeeStaticCollidersWhereCodeMovedAndScaledThem) {
  SceneObject* wall = Make("wall", {});
  wall->AddComponent<CircleCollider2D>(0.5f);
  // The frame lets the collider settle at its first place. No frame runs after the move below, so
  // the queries themselves must pick up the new transform.
  StepFrames(1);
  wall->transform().SetPosition({4.0f, 0.0f});
  wall->transform().SetLocalScale({2.0f, 2.0f});
  // Checks that nothing was left behind at the old place.
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({4.9f, 0.0f}), nullptr);  // radius 0.5 at scale 2
  EXPECT_EQ(Physics2D::OverlapPoint({5.1f, 0.0f}), nullptr);
}

}  // namespace
}  // namespace ink::test
