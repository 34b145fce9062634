/*
 * Runs coroutines owned by behaviours and checks when they advance, measured against game time,
 * the points of a frame and the state of the owning object. StartRoutine runs the body at once up
 * to its first wait; after that, progress comes from stepping frames. Tests read it from the
 * marks, the done flag or the journal, and ask the engine how many routines still run.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "support/EngineHarness.h"
#include "support/Journal.h"

namespace ink::test {
namespace {

using Routines = EngineHarness;

class Runner : public Behaviour {
 public:
  // Inner and Outer push the step numbers 1 to 4 here instead of times.
  std::vector<double> marks;  // game time at each step
  bool done = false;
  bool flag = false;

  Routine EightSeconds() {
    // Eight separate waits, so that an overshoot of one frame in each would add up and show.
    for (int i = 0; i < 8; ++i) co_await WaitForSeconds(1.0);
    marks.push_back(Time::GameTime());
    done = true;
  }
  Routine Forever() {
    for (;;) {
      marks.push_back(Time::GameTime());
      co_await NextFrame{};
    }
  }
  Routine Inner() {
    marks.push_back(1);
    co_await WaitForSeconds(0.5);
    marks.push_back(2);
  }
  Routine Outer() {
    co_await Inner();
    marks.push_back(3);
    co_await WaitUntil([this] { return flag; });
    marks.push_back(4);
    done = true;
  }
};

// Records where in the frame each wait resumes, against the every-frame hook.
class FramePoints : public RecordingBehaviour {
 public:
  using RecordingBehaviour::RecordingBehaviour;
  Routine Points() {
    Note("begin");
    co_await NextFrame{};
    Note("next-frame");
    co_await EndOfFrame{};
    Note("end-of-frame");
  }
};

TEST_F(Routines, EightOneSecondWaitsEndAfterExactlyEightSecondsOfGameTime) {
  auto* r = Create("r")->AddComponent<Runner>();
  // Moves game time off zero, so that a duration is measured and not an absolute time.
  StepFrames(3);
  const double start = Now();
  r->StartRoutine(r->EightSeconds());
  // At 60 frames a second this is 479 frames; the single step below is the 480th.
  StepSeconds(8.0 - 1.0 / 60.0);
  EXPECT_FALSE(r->done);
  StepFrames(1);
  ASSERT_TRUE(r->done);
  EXPECT_NEAR(r->marks.back() - start, 8.0, 1e-9);
}

TEST_F(Routines, StopWhenTheObjectIsDestroyedOrDeactivated) {
  auto* a = Create("a")->AddComponent<Runner>();
  auto* b = Create("b")->AddComponent<Runner>();
  a->StartRoutine(a->Forever());
  b->StartRoutine(b->Forever());
  StepFrames(2);
  // One mark comes from StartRoutine itself and one from each of the two frames.
  ASSERT_EQ(a->marks.size(), 3u);
  EXPECT_EQ(engine().Routines().RunningCount(), 2u);

  b->Owner().SetActive(false);
  engine().DestroyImmediate(&a->Owner());
  EXPECT_EQ(engine().Routines().RunningCount(), 0u);
  StepFrames(2);
  EXPECT_EQ(b->marks.size(), 3u) << "a deactivated object's routine does not resume when it comes back";
  b->Owner().SetActive(true);
  StepFrames(2);
  EXPECT_EQ(b->marks.size(), 3u);
}

TEST_F(Routines, StopOneOrAllOnABehaviour) {
  auto* r = Create("r")->AddComponent<Runner>();
  RoutineId first = r->StartRoutine(r->Forever());
  r->StartRoutine(r->Forever());
  r->StopRoutine(first);
  EXPECT_FALSE(engine().Routines().IsRunning(first));
  EXPECT_EQ(engine().Routines().RunningCount(), 1u);
  r->StopAllRoutines();
  EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(Routines, NestedRoutineAndWaitUntil) {
  auto* r = Create("r")->AddComponent<Runner>();
  r->StartRoutine(r->Outer());
  EXPECT_EQ(r->marks, (std::vector<double>{1}));
  StepSeconds(0.5);
  // When Inner ends, Outer goes on to its own mark in the same frame and then waits for the flag.
  EXPECT_EQ(r->marks, (std::vector<double>{1, 2, 3}));
  StepFrames(5);
  EXPECT_FALSE(r->done);
  r->flag = true;
  StepFrames(1);
  EXPECT_TRUE(r->done);
  EXPECT_EQ(r->marks, (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(Routines, WaitsResumeAtTheirPointsOfTheFrame) {
  Journal& j = journal();
  auto* p = Create("p")->AddComponent<FramePoints>(&j, "p");
  StepFrames(1);
  j.clear();
  p->StartRoutine(p->Points());
  StepFrames(1);
  // The first entry is written by StartRoutine, before the frame. NextFrame resumes after the
  // update hooks and EndOfFrame later in that same frame, so one step finishes the routine.
  EXPECT_EQ(j, (Journal{"p.begin", "p.update", "p.next-frame", "p.end-of-frame"}));
}

TEST_F(Routines, InactiveObjectCannotStartARoutine) {
  auto* r = Create("r")->AddComponent<Runner>();
  r->Owner().SetActive(false);
  EXPECT_TRUE(r->StartRoutine(r->Forever()).IsNull());
  // Calling Forever() only makes the routine; its body must not have run even to the first mark.
  EXPECT_TRUE(r->marks.empty());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "Routine not started: object 'r' is inactive"));
}

}  // namespace
}  // namespace ink::test
