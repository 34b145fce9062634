/*
 * Checks what a surface makes of its bounds and obstacles: which levels cannot be baked, which
 * points obstacles take away, and how a surface is replaced when a scene changes. Most questions
 * go through SamplePosition, where a search distance of 0 asks whether the point itself is
 * walkable and a larger one looks for the nearest walkable point. No explicit bake is needed
 * before asking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <limits>

#include "NavigationFixture.h"

namespace ink::test {
namespace {

using NavigationSurfaceBake = NavigationFixture;

// ----- degenerate levels -----

struct DegenerateCase {
  const char* name;
  friend void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }
  Vec2 min, max;
  bool coverEverything;
  const char* reason;
};

constexpr const char* kNoArea = "the bounds enclose no area";
constexpr const char* kNothingLeft = "no walkable area is left once obstacles and the agent's radius are cut out";

class NavigationSurfaceDegenerate : public NavigationFixture,
                                    public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(NavigationSurfaceDegenerate, LogsOnceAndLeavesAgentsStandingStill) {
  const DegenerateCase c = GetParam();
  std::vector<NavShape> shapes;
  // A 12 x 20 box around (5, 9) reaches from (-1, -1) to (11, 19) and so overlaps the 10 x 18
  // level by one unit on each side.
  if (c.coverEverything) shapes.push_back(NavShape::Box({5.0f, 9.0f}, {12.0f, 20.0f}));
  NavigationSurface* surface = MakeSurface(c.min, c.max, shapes);
  NavAgent* agent = MakeAgent({1.0f, 1.0f});
  EXPECT_FALSE(agent->SetDestination({2.0f, 2.0f}));
  // Many frames give a failed bake the chance to be tried and logged again, which the count at the
  // end forbids.
  StepFrames(30);
  EXPECT_FALSE(surface->IsBaked());
  EXPECT_FALSE(agent->IsOnSurface());
  EXPECT_EQ(At(agent), (Vec2{1.0f, 1.0f}));
  EXPECT_EQ(agent->Velocity(), Vec2{});
  const std::string line =
      std::string("Navigation: surface 'surface' not baked: ") + c.reason + "; its agents will not move";
  EXPECT_TRUE(log().Contains(LogLevel::Error, line));
  EXPECT_EQ(log().Count(line), 1u) << "a failed bake is reported once, not every frame";
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The narrow level is 0.3 wide, and taking the radius of 0.2 off both sides would need 0.4, so
// nothing remains. It therefore fails for a different reason than bounds without area.
INSTANTIATE_TEST_SUITE_P(
    Levels, NavigationSurfaceDegenerate,
    ::testing::Values(DegenerateCase{"NoBounds", {0.0f, 0.0f}, {0.0f, 0.0f}, false, kNoArea},
                      DegenerateCase{"InvertedBounds", {10.0f, 18.0f}, {0.0f, 0.0f}, false, kNoArea},
                      DegenerateCase{"NarrowerThanAnAgent", {0.0f, 0.0f}, {0.3f, 18.0f}, false, kNothingLeft},
                      DegenerateCase{"ObstaclesCoverEverything", {0.0f, 0.0f}, {10.0f, 18.0f}, true, kNothingLeft}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(NavigationSurfaceBake, BoundsThatAreNotNumbersAreRefused) {
  // NaN compares false with everything, so an ordinary minimum-against-maximum test may not catch
  // it; it has a message of its own.
  NavigationSurface* surface = MakeSurface({kNaN, 0.0f}, {10.0f, 18.0f});
  surface->Bake();
  EXPECT_FALSE(surface->IsBaked());
  EXPECT_TRUE(log().ContainsSubstring("the bounds are not finite numbers"));
}

// ----- holes cut by obstacles -----

struct HoleCase {
  const char* name;
  friend void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }
  NavShape shape;
  Vec2 inside;      // a point of the footprint
  Vec2 clear;       // a point outside it by more than the radius
};

class NavigationSurfaceHoles : public NavigationFixture, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(NavigationSurfaceHoles, ObstacleFootprintsAndTheirMarginAreNotWalkable) {
  const HoleCase c = GetParam();
  NavigationSurface* surface = MakeSurface(kMin, kMax, {c.shape});
  Vec2 nearest;
  EXPECT_FALSE(surface->SamplePosition(c.inside, 0.0f, nearest));
  // From inside the footprint a wider search must succeed, and the point it finds has to lie
  // outside the shape.
  ASSERT_TRUE(surface->SamplePosition(c.inside, 5.0f, nearest));
  EXPECT_FALSE(c.shape.Contains(nearest));
  EXPECT_TRUE(surface->SamplePosition(c.clear, 0.0f, nearest));
}

// An L: the square 3..7 x 6..12 without its upper-right quarter 5..7 x 9..12.
const std::vector<Vec2> kL{{3, 6}, {7, 6}, {7, 9}, {5, 9}, {5, 12}, {3, 12}};

// The points tell the true shape from a simpler one. Both TurnedBox points are about 1.84 from the
// centre, one along the turned long side, whose half is 2, the other across it, where the half is
// 0.5. The clear point of the L lies in its missing quarter, which a bounding box would fill.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NavigationSurfaceHoles,
    ::testing::Values(HoleCase{"TurnedBox", NavShape::Box({5, 9}, {4, 1}, 45.0f), {6.3f, 10.3f}, {6.3f, 7.7f}},
                      HoleCase{"Circle", NavShape::Circle({5, 9}, 1.5f), {6.0f, 9.9f}, {6.3f, 10.3f}},
                      HoleCase{"ConcavePolygon", NavShape::Polygon(kL), {4.0f, 11.5f}, {6.2f, 10.8f}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(NavigationSurfaceBake, ObstacleComponentsFollowTheirObjectsPlacement) {
  // A unit square scaled to 4 x 1 and turned a quarter turn: a 1 x 4 bar standing at (5, 9).
  SceneObject* o = Create("bar");
  o->transform().SetPosition({5.0f, 9.0f});
  o->transform().SetLocalRotation(90.0f);
  o->transform().SetLocalScale({4.0f, 1.0f});
  o->AddComponent<NavObstacle>(NavShape::Box({}, {1.0f, 1.0f}));
  // An inactive obstacle is not part of the level.
  SceneObject* off = Create("off");
  off->transform().SetPosition({2.0f, 3.0f});
  off->AddComponent<NavObstacle>(NavShape::Circle({}, 1.0f));
  off->SetActive(false);

  NavigationSurface* surface = MakeSurface();
  Vec2 nearest;
  // The turned bar covers x 4.5 to 5.5 and y 7 to 11. Without the rotation it would cover x 3 to 7
  // instead, leaving this point free and blocking the next one at (6.8, 9).
  EXPECT_FALSE(surface->SamplePosition({5.0f, 10.8f}, 0.0f, nearest));
  EXPECT_TRUE(surface->SamplePosition({6.8f, 9.0f}, 0.0f, nearest));
  // This is the centre of the inactive circle, so it is walkable only if that obstacle was left
  // out.
  EXPECT_TRUE(surface->SamplePosition({2.0f, 3.0f}, 0.0f, nearest));
}

// ----- a new level -----

TEST_F(NavigationSurfaceBake, EachLevelBakesItsOwnSurfaceAndItsAgentsMoveOnIt) {
  // Set by LevelB's builder through a reference capture, so it stays null until that scene has
  // been built.
  NavAgent* agentB = nullptr;
  engine().Scenes().Register("LevelA", [this] {
    MakeSurface();
    MakeAgent({2.0f, 2.0f})->SetDestination({8.0f, 8.0f});
  });
  engine().Scenes().Register("LevelB", [this, &agentB] {
    // Agent first: a scene builds in creation order, so the surface comes up after the agent is enabled.
    agentB = MakeAgent({22.0f, 2.0f});
    MakeSurface({20.0f, 0.0f}, {30.0f, 18.0f});
  });
  ASSERT_TRUE(engine().Scenes().LoadImmediately("LevelA"));
  StepSeconds(0.5);
  ASSERT_TRUE(engine().Scenes().LoadScene("LevelB"));
  // The new scene is looked at only after a frame has been stepped following LoadScene.
  StepFrames(1);
  ASSERT_NE(agentB, nullptr);
  ASSERT_NE(NavigationSurface::Current(), nullptr);
  // Exactly one agent: LevelB's own has joined although it was made before its surface, and
  // LevelA's is not counted.
  EXPECT_EQ(NavigationSurface::Current()->AgentCount(), 1);
  // LevelB spans x 20 to 30, apart from LevelA's 0 to 10, so reaching this goal shows that the
  // agent walks on the new surface.
  ASSERT_TRUE(agentB->SetDestination({28.0f, 15.0f}));
  StepSeconds(8.0);
  EXPECT_LE(Vec2::Distance(At(agentB), {28.0f, 15.0f}), 0.05f);
  EXPECT_FALSE(log().ContainsSubstring("takes over"));
}

}  // namespace
}  // namespace ink::test
