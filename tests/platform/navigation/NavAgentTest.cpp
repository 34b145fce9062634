/*
 * Drives agents over a baked surface and checks where their scene objects end up. A test makes a
 * surface and an agent through the fixture, gives a destination, steps simulated time and then
 * reads position, velocity and path state. The cases go from plain arrival and walls to stopping,
 * being moved from outside, leaving and rejoining the crowd, and turning. Positions are compared
 * exactly where an agent must not move its object, and with a tolerance where it walks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "NavigationFixture.h"

namespace ink::test {
namespace {

using NavAgentMoves = NavigationFixture;

// ----- arriving -----

class NavAgentStopping : public NavigationFixture, public ::testing::WithParamInterface<float> {};

TEST_P(NavAgentStopping, ReachesItsDestinationAndComesToRestWithinTheStoppingDistance) {
  const float stopping = GetParam();
  MakeSurface();
  NavAgent* agent = MakeAgent({2.0f, 2.0f}, stopping);
  const Vec2 goal{8.0f, 15.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  // The straight line from (2, 2) to (8, 15) is about 14.3 units, so anything near zero here would
  // mean the distance is not known until a frame has run.
  EXPECT_GT(agent->RemainingDistance(), 10.0f);  // not "arrived" before the first step

  StepSeconds(10.0);
  // The distance left must fall in a band: for a stopping distance of 1.5 it is 0.9 to 1.55. For 0
  // the lower bound vanishes and the agent must be within 0.05 of the goal.
  const float left = Vec2::Distance(At(agent), goal);
  EXPECT_LE(left, stopping + 0.05f);
  EXPECT_GE(left, stopping * 0.6f) << "should rest at the stopping distance, not on the point";
  EXPECT_LT(agent->Velocity().Length(), 0.01f);
  // Arriving does not drop the path, so code that waits for arrival has to look at the remaining
  // distance and not at HasPath.
  EXPECT_TRUE(agent->HasPath());
  EXPECT_NEAR(agent->RemainingDistance(), left, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Distances, NavAgentStopping, ::testing::Values(0.0f, 0.5f, 1.5f));

// ----- going around obstacles -----

struct WallCase {
  const char* name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case by its name
  // instead of dumping its bytes.
  friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }
  bool asComponent;  // a NavObstacle on a scene object, or a footprint handed to the surface
};

class NavAgentWall : public NavigationFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(NavAgentWall, GoesAroundAWallWithoutEverEnteringIt) {
  // A wall from the left edge to x = 7 across the middle: the only way is around its right end.
  const Vec2 wallMin{0.0f, 8.5f}, wallMax{7.0f, 9.5f};
  // Box takes a centre and a full size: 7 x 1 around (3.5, 9) covers x 0 to 7 and y 8.5 to 9.5,
  // the same rectangle as wallMin and wallMax, which the distance check below uses.
  const NavShape wall = NavShape::Box({3.5f, 9.0f}, {7.0f, 1.0f});
  if (GetParam().asComponent) {
    SceneObject* o = Create("wall");
    o->transform().SetPosition({3.5f, 9.0f});
    // The shape is centred on the object's own origin, since the object's position already places
    // it in the world.
    o->AddComponent<NavObstacle>(NavShape::Box({}, {7.0f, 1.0f}));
    MakeSurface();
  } else {
    MakeSurface(kMin, kMax, {wall});
  }
  NavAgent* agent = MakeAgent({2.0f, 4.0f});
  const Vec2 goal{2.0f, 14.0f};
  ASSERT_TRUE(agent->SetDestination(goal));

  // The minimum is taken after each frame, because an agent that cut through the wall would still
  // end at the goal and pass the final check.
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    StepFrames(1);
    const Vec2 p = At(agent);
    // Distance to the rectangle, axis by axis, with 0 on an axis where the point lies within the
    // wall's span. A point at (8, 10) gives dx 1 and dy 0.5, about 1.12 in all; a point inside the
    // wall gives 0 and fails the test.
    const float dx = std::max({wallMin.x - p.x, 0.0f, p.x - wallMax.x});
    const float dy = std::max({wallMin.y - p.y, 0.0f, p.y - wallMax.y});
    closest = std::min(closest, std::hypot(dx, dy));
  }
  EXPECT_GE(closest, 0.1f) << "the agent's centre came within " << closest << " of the wall";
  EXPECT_LE(Vec2::Distance(At(agent), goal), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Sources, NavAgentWall,
                         ::testing::Values(WallCase{"Component", true}, WallCase{"GivenByBuilder", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// ----- stop, resume, reset -----

TEST_F(NavAgentMoves, StopHaltsAtOnceKeepingThePathAndResumeCarriesOn) {
  MakeSurface();
  NavAgent* agent = MakeAgent({2.0f, 2.0f});
  const Vec2 goal{8.0f, 15.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  StepSeconds(1.0);
  // Without real movement first, the checks for standing still below would prove nothing.
  ASSERT_GT(agent->Velocity().Length(), 1.0f);

  agent->Stop();
  // Read before another frame is stepped: Stop itself has to zero the velocity.
  EXPECT_EQ(agent->Velocity(), Vec2{});
  StepFrames(1);
  // The reference position is taken one frame after Stop, and from then on it must match exactly.
  const Vec2 held = At(agent);
  StepSeconds(1.0);
  EXPECT_EQ(At(agent), held);
  EXPECT_EQ(agent->Velocity(), Vec2{});
  EXPECT_TRUE(agent->IsStopped());
  EXPECT_TRUE(agent->HasPath());

  agent->Resume();
  StepSeconds(8.0);
  EXPECT_LE(Vec2::Distance(At(agent), goal), 0.05f);
}

TEST_F(NavAgentMoves, ResetPathForgetsTheDestinationAndTheAgentComesToRest) {
  MakeSurface();
  NavAgent* agent = MakeAgent({2.0f, 2.0f});
  const Vec2 goal{8.0f, 15.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  StepSeconds(1.0);

  agent->ResetPath();
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);
  // Unlike Stop, ResetPath is not required to halt the agent at once, so it gets a second to slow
  // down before its resting place is noted.
  StepSeconds(1.0);
  const Vec2 rest = At(agent);
  StepSeconds(1.0);
  EXPECT_LT(Vec2::Distance(At(agent), rest), 1e-3f);
  EXPECT_LT(agent->Velocity().Length(), 0.01f);
  // Rules out that the agent walked on: one second at speed 3 covers about 3 of the 14.3 units to
  // the goal.
  EXPECT_GT(Vec2::Distance(rest, goal), 8.0f);
}

// ----- moved by someone else -----

struct MovedCase {
  const char* name;
  friend void PrintTo(const MovedCase& c, std::ostream* os) { *os << c.name; }
  bool stopped;  // moved while stopped (a physics push during a knockback) or while walking (by hand)
  Vec2 to;
};

class NavAgentMoved : public NavigationFixture, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(NavAgentMoved, CarriesOnFromWhereItsObjectWasPut) {
  const MovedCase c = GetParam();
  MakeSurface();
  NavAgent* agent = MakeAgent({2.0f, 2.0f});
  const Vec2 goal{8.0f, 2.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  // At speed 3 the agent covers at most 1.5 of the 6 units in this time, so it is still under way
  // when it is moved.
  StepSeconds(0.5);

  if (c.stopped) {
    agent->Stop();
    StepFrames(1);
    agent->transform().SetPosition(c.to);
    StepSeconds(0.5);
    EXPECT_EQ(At(agent), c.to) << "a stopped agent leaves its object alone";
    agent->Resume();
  } else {
    agent->transform().SetPosition(c.to);
  }
  StepFrames(1);
  // An agent that kept a position of its own would pull the object back towards the old route;
  // after the jump to (5, 12) that would be many units away.
  EXPECT_LE(Vec2::Distance(At(agent), c.to), 0.2f) << "one frame's travel from where it was put";
  StepSeconds(10.0);
  EXPECT_LE(Vec2::Distance(At(agent), goal), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ways, NavAgentMoved,
                         ::testing::Values(MovedCase{"JumpWhileWalking", false, {5.0f, 12.0f}},
                                           MovedCase{"NudgeWhileWalking", false, {3.5f, 2.3f}},
                                           // Into the edge margin, off the surface: only physics may put it there.
                                           MovedCase{"PushedWhileStopped", true, {0.1f, 6.0f}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// ----- destinations off the surface -----

struct OffCase {
  const char* name;
  friend void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }
  Vec2 asked;
  Vec2 expected;  // where the surface's nearest point lies
};

class NavAgentOffSurface : public NavigationFixture, public ::testing::WithParamInterface<OffCase> {};

TEST_P(NavAgentOffSurface, DestinationIsClampedToTheNearestPointOfTheSurface) {
  const OffCase c = GetParam();
  MakeSurface(kMin, kMax, {NavShape::Box({5.0f, 12.0f}, {2.0f, 2.0f})});
  NavAgent* agent = MakeAgent({5.0f, 5.0f});
  ASSERT_TRUE(agent->SetDestination(c.asked));
  // The expected points lie one agent radius, 0.2, off the edge. The obstacle covers y 11 to 13,
  // so a request at (5, 11.3) goes to its nearer lower side and ends at 11 - 0.2 = 10.8.
  EXPECT_LE(Vec2::Distance(agent->Destination(), c.expected), 0.15f);
  StepSeconds(10.0);
  // Measured against the agent's own clamped destination, since that may differ from the expected
  // point by up to 0.15.
  EXPECT_LE(Vec2::Distance(At(agent), agent->Destination()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, NavAgentOffSurface,
    ::testing::Values(OffCase{"LeftOfTheLevel", {-5.0f, 9.0f}, {0.2f, 9.0f}},
                      OffCase{"FarBelowTheLevel", {5.0f, -100.0f}, {5.0f, 0.2f}},
                      OffCase{"InsideAnObstacle", {5.0f, 11.3f}, {5.0f, 10.8f}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(NavAgentMoves, RefusesAPointThatIsNotANumber) {
  MakeSurface();
  NavAgent* agent = MakeAgent({2.0f, 2.0f});
  EXPECT_FALSE(agent->SetDestination({std::nanf(""), 3.0f}));
  EXPECT_FALSE(agent->HasPath());
}

// ----- pooled agents -----

TEST_F(NavAgentMoves, LeavesTheCrowdWhenDeactivatedAndRejoinsWhereItsObjectIsWhenActivated) {
  NavigationSurface* surface = MakeSurface();
  // Far fewer places than the 100 lives below, so a place lost at each deactivation would soon use
  // them up.
  surface->maxAgents = 4;
  NavAgent* agent = MakeAgent({2.0f, 2.0f});
  SceneObject& bee = agent->Owner();
  ASSERT_TRUE(agent->SetDestination({8.0f, 15.0f}));
  StepSeconds(0.5);

  // A pool takes the bee back and hands it out again many times; the crowd must not fill up.
  for (int life = 0; life < 100; ++life) {
    bee.SetActive(false);
    // No frame is stepped in between: deactivating must give up the place and the path at once.
    EXPECT_EQ(surface->AgentCount(), 0);
    EXPECT_FALSE(agent->HasPath());
    StepFrames(1);
    // Each life starts somewhere else, with x running from 1.0 to 5.95, so rejoining at a
    // remembered place is not enough.
    bee.transform().SetPosition({1.0f + 0.05f * static_cast<float>(life), 16.0f});
    bee.SetActive(true);
    StepFrames(1);
  }
  EXPECT_EQ(surface->AgentCount(), 1);

  bee.SetActive(false);
  const Vec2 parked = At(agent);
  StepSeconds(0.5);
  EXPECT_EQ(At(agent), parked) << "an inactive bee's agent does not move it";

  bee.transform().SetPosition({8.0f, 3.0f});
  bee.SetActive(true);
  // Reactivation alone puts the agent back on the surface, again before a frame has run.
  EXPECT_TRUE(agent->IsOnSurface());
  EXPECT_FALSE(agent->IsStopped());
  ASSERT_TRUE(agent->SetDestination({8.0f, 10.0f}));
  StepFrames(1);
  EXPECT_LE(Vec2::Distance(At(agent), {8.0f, 3.0f}), 0.15f);
  StepSeconds(6.0);
  EXPECT_LE(Vec2::Distance(At(agent), {8.0f, 10.0f}), 0.05f);
}

TEST_F(NavAgentMoves, DisablingTheAgentAloneAlsoLeavesTheCrowd) {
  NavigationSurface* surface = MakeSurface();
  NavAgent* agent = MakeAgent({2.0f, 2.0f});
  ASSERT_TRUE(agent->SetDestination({8.0f, 15.0f}));
  StepSeconds(0.5);
  agent->SetEnabled(false);
  const Vec2 parked = At(agent);
  StepSeconds(0.5);
  EXPECT_EQ(At(agent), parked);
  EXPECT_EQ(surface->AgentCount(), 0);
  // A disabled agent refuses destinations, and enabling it makes the same request succeed without
  // a frame in between.
  EXPECT_FALSE(agent->SetDestination({5.0f, 5.0f}));
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->SetDestination({5.0f, 5.0f}));
}

TEST_F(NavAgentMoves, AnAgentBeyondTheCrowdsCapacityIsRefusedAndLogged) {
  NavigationSurface* surface = MakeSurface();
  surface->maxAgents = 2;
  surface->Bake();  // capacity is fixed when the crowd is made
  MakeAgent({1.0f, 1.0f});
  MakeAgent({2.0f, 1.0f});
  NavAgent* third = MakeAgent({3.0f, 1.0f});
  EXPECT_TRUE(log().ContainsSubstring("is full"));
  EXPECT_FALSE(third->IsOnSurface());
  EXPECT_FALSE(third->SetDestination({5.0f, 5.0f}));
  // Being refused must not disturb the object, which stays exactly where it was made.
  StepSeconds(0.5);
  EXPECT_EQ(At(third), (Vec2{3.0f, 1.0f}));
}

// ----- facing -----

TEST_F(NavAgentMoves, TurnsItsObjectOnlyWhenAskedTo) {
  MakeSurface();
  NavAgent* turning = MakeAgent({2.0f, 2.0f});
  // The fixture switches turning off, so this agent opts in while the other keeps the fixture's
  // setting.
  turning->updateRotation = true;
  // At 720 degrees a second a quarter turn takes 0.125 seconds, well within the second stepped
  // below.
  turning->angularSpeed = 720.0f;
  NavAgent* fixed = MakeAgent({8.0f, 2.0f});
  ASSERT_TRUE(turning->SetDestination({2.0f, 12.0f}));
  ASSERT_TRUE(fixed->SetDestination({8.0f, 12.0f}));
  StepSeconds(1.0);
  EXPECT_NEAR(turning->transform().Rotation(), 90.0f, 2.0f);  // heading up the y axis
  EXPECT_EQ(fixed->transform().Rotation(), 0.0f);
}

}  // namespace
}  // namespace ink::test
