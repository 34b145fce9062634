/*
 * Fixes the order of the points within one frame by letting systems, a behaviour, a routine and a
 * task write to one journal. It also checks that a system may remove itself during the frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Task.h"
#include "support/EngineHarness.h"
#include "support/Journal.h"

namespace ink::test {
namespace {

using FrameOrder = EngineHarness;

// Notes each system hook into the journal; may remove itself from the engine at its late point.
class NotingSystem : public EngineSystem {
 public:
  NotingSystem(Journal& j, bool leaveAtLateFrame) : j_(j), leave_(leaveAtLateFrame) {}
  void OnInput() override { j_.push_back("input"); }
  void OnFixedStep(float) override { j_.push_back("fixed"); }
  void OnLateFrame(float) override {
    j_.push_back("late");
    if (leave_) Engine::Instance().RemoveSystem(this);
  }
  void OnDraw() override { j_.push_back("draw"); }

 private:
  Journal& j_;
  bool leave_;
};

class Stepper : public RecordingBehaviour {
 public:
  using RecordingBehaviour::RecordingBehaviour;
  Routine Waits() {
    // Resumes after the behaviour's update in the coming frame, while EndOfFrame resumes only
    // after drawing.
    co_await NextFrame{};
    Note("routine");
    co_await EndOfFrame{};
    Note("end-of-frame");
  }
};

Task<> NoteAfter(Journal* j) {
  // Even a zero delay suspends, so the note is written at the tasks' point in the frame and not at
  // the call.
  co_await Delay(0);
  j->push_back("task");
}

TEST_F(FrameOrder, OneFrameRunsItsPointsInTheDocumentedOrder) {
  Journal& j = journal();
  NotingSystem system(j, false);
  engine().AddSystem(&system);
  auto* b = Create("b")->AddComponent<Stepper>(&j, "b");
  // Routine and task are both started before the frame, then the journal is cleared of creation
  // entries, so one step shows every point once.
  b->StartRoutine(b->Waits());
  NoteAfter(&j);
  j.clear();
  StepFrames(1);
  EXPECT_EQ(j, (Journal{"input", "fixed", "b.start", "b.update", "b.routine", "late", "task", "draw", "b.end-of-frame"}));
  // The system lives on the stack, so the engine must let go of it before the test returns.
  engine().RemoveSystem(&system);
}

TEST_F(FrameOrder, SystemMayLeaveWhileTheFrameCallsTheSystems) {
  Journal& j = journal();
  NotingSystem leaving(j, true), staying(j, false);
  engine().AddSystem(&leaving);
  engine().AddSystem(&staying);
  // In this frame the first system removes itself while the engine is going through them; the next
  // frame shows who is left.
  StepFrames(1);
  j.clear();
  StepFrames(1);
  EXPECT_EQ(j, (Journal{"input", "fixed", "late", "draw"})) << "only the system that stayed is called";
  engine().RemoveSystem(&staying);
}

}  // namespace
}  // namespace ink::test
