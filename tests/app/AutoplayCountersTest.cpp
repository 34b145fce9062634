/*
 * Exercises the drift check of autoplay. A sample of the engine's object and routine figures is
 * compared with the first one given for the same level number, and what hangs under an ad view is
 * counted apart from the game's own. Each case creates scene objects, steps a frame and reads the
 * figures back.
 */
#include "app/AutoplayCounters.h"

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "support/EngineHarness.h"

namespace ink {
namespace {

class Waiter : public Behaviour {
 public:
  void OnStart() override { StartRoutine(Wait()); }
  // 100 seconds far outlast the single frame stepped, so the routine is still running when the
  // second sample is taken.
  Routine Wait() { co_await WaitForSeconds(100.0); }
};

class AutoplayCountersTest : public test::EngineHarness {};

TEST_F(AutoplayCountersTest, ALevelMetAgainMustShowItsFirstFigures) {
  AutoplayCounters counters;
  Create("Level");
  StepFrames(1);
  EXPECT_EQ(counters.Check(4, AutoplayCounters::Take(engine())), "");
  EXPECT_EQ(counters.Check(4, AutoplayCounters::Take(engine())), "");

  // Another level has figures of its own.
  Create("Leftover");
  EXPECT_EQ(counters.Check(5, AutoplayCounters::Take(engine())), "");

  // Level 4 was first seen with one object and now meets two, so both figures are named.
  const std::string drift = counters.Check(4, AutoplayCounters::Take(engine()));
  EXPECT_NE(drift.find("level 4: counters drifted from objects=1 "), std::string::npos) << drift;
  EXPECT_NE(drift.find(" to objects=2 "), std::string::npos) << drift;
}

TEST_F(AutoplayCountersTest, RoutinesCountAndAdViewsAreKeptApart) {
  const AutoplayCounters::Sample before = AutoplayCounters::Take(engine());
  Create("Timer")->AddComponent<Waiter>();
  SceneObject* ad = Create("TestAd Admob banner");
  ad->AddComponent<Canvas>();
  Create("Strip", &ad->transform());
  Create("Box", &ad->transform())->AddComponent<Waiter>();
  StepFrames(1);

  const AutoplayCounters::Sample after = AutoplayCounters::Take(engine());
  // Only "Timer" is the game's: the banner, "Strip" and "Box" are the three ad objects.
  EXPECT_EQ(after.objects, before.objects + 1);
  EXPECT_EQ(after.routines, before.routines + 1);
  EXPECT_EQ(after.adObjects, before.adObjects + 3);
  EXPECT_EQ(after.adRoutines, before.adRoutines + 1);
  // A game object that merely shares the prefix, without a canvas, is the game's.
  Create("TestAd lookalike");
  EXPECT_EQ(AutoplayCounters::Take(engine()).objects, after.objects + 1);
}

}  // namespace
}  // namespace ink
