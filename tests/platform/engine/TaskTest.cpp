#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/Completion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

using Tasks = EngineHarness;

struct Trace {
  std::thread::id thread;
  int64_t atMs = -1;
  int64_t frame = -1;
};

Task<> WaitThenMark(int64_t ms, Trace* trace) {
  co_await Delay(ms);
  trace->thread = std::this_thread::get_id();
  trace->atMs = Time::RealTimeMs();
  trace->frame = Time::FrameCount();
}

Task<int> Answer() {
  co_await Delay(100);
  co_return 42;
}

Task<> Sum(int* out) {
  int a = co_await Answer();
  int b = co_await Answer();
  *out = a + b;
}

Task<bool> FromWorker() {
  Completion<bool> done;
  std::thread worker([done] { done.Complete(true); });
  worker.detach();
  co_return co_await done;
}

// A task that outlives what it touches checks its Ref after the wait.
class Label : public Behaviour {
 public:
  int shown = 0;
};
Task<> Touch(Ref<Label> label) {
  co_await Delay(50);
  if (Label* l = label.Get()) l->shown++;
}

TEST_F(Tasks, ContinuationRunsOnTheMainThreadAfterItsDelayOnTheManualClock) {
  Trace trace;
  WaitThenMark(500, &trace);  // dropped: keeps running on its own
  StepFrames(29);             // 29 frames of 1/60 s: 483 ms
  EXPECT_EQ(trace.atMs, -1);
  StepFrames(1);
  EXPECT_EQ(trace.atMs, 500);
  EXPECT_EQ(trace.frame, 30);
  EXPECT_EQ(trace.thread, std::this_thread::get_id());
  EXPECT_EQ(engine().Tasks().AdoptedCount(), 0u) << "a finished detached task frees itself";
}

// The window's loop sleeps until the earliest timer, so that is the one named, and none once all have run.
TEST_F(Tasks, TheNextDueTimeIsTheEarliestPendingTimers) {
  EXPECT_EQ(engine().Tasks().NextDueMs(), std::nullopt);
  Trace late, early;
  WaitThenMark(300, &late);
  WaitThenMark(120, &early);
  EXPECT_EQ(engine().Tasks().NextDueMs(), std::optional<int64_t>(120));
  StepFrames(8);  // 133 ms
  EXPECT_EQ(early.atMs, 133);
  EXPECT_EQ(engine().Tasks().NextDueMs(), std::optional<int64_t>(300));
  StepFrames(10);
  EXPECT_EQ(late.atMs, 300);
  EXPECT_EQ(engine().Tasks().NextDueMs(), std::nullopt);
}

TEST_F(Tasks, TaskAwaitsOtherTasksAndTheirResults) {
  int sum = 0;
  Task<> t = Sum(&sum);
  StepSeconds(0.1);
  EXPECT_EQ(sum, 0);
  StepSeconds(0.1);
  EXPECT_EQ(sum, 84);
  EXPECT_TRUE(t.IsDone());
}

TEST_F(Tasks, WorkerThreadResultResumesTheTaskOnTheMainThread) {
  Task<bool> t = FromWorker();
  EXPECT_FALSE(t.IsDone()) << "the answer comes from another thread, through the queue";
  // A busy machine may not run the worker for a while: wait for its post, as headless tools do, not for a number
  // of frames. Nothing here waits on the game's clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (engine().Tasks().Queue().ResultsAwaited() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(engine().Tasks().Queue().ResultsAwaited(), 0u);
  engine().Frame();
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), std::optional<bool>(true));
}

TEST_F(Tasks, TaskSeesThatItsTargetWasDestroyedMeanwhile) {
  auto* kept = Create("kept")->AddComponent<Label>();
  auto* gone = Create("gone")->AddComponent<Label>();
  Touch(kept);
  Touch(gone);
  engine().DestroyImmediate(&gone->Owner());
  StepSeconds(0.1);
  EXPECT_EQ(kept->shown, 1);
}

TEST(TasksShutdown, PendingTasksAreFreedWithTheEngine) {
  // Leak-checked by the sanitizer build: the frames of unfinished tasks must not outlive the engine.
  Trace trace;
  {
    Engine engine;
    WaitThenMark(10'000, &trace);
    Task<> held = WaitThenMark(10'000, &trace);
    engine.Frame();
    EXPECT_EQ(engine.Tasks().PendingTimers(), 2u);
  }
  EXPECT_EQ(trace.atMs, -1);
}

}  // namespace
}  // namespace ink::test
