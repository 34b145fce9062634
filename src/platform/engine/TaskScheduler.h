#pragma once

#include <coroutine>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/MainThreadQueue.h"

namespace ink {

// Resumes asynchronous tasks at the task point of the frame: millisecond timers on the engine clock (the manual
// clock in tests, so no test sleeps) and results posted from worker threads. Tasks nobody holds are adopted
// here so that shutting the engine down frees them.
class TaskScheduler {
 public:
  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The engine's instance, or nullptr before the engine exists.
  static TaskScheduler* Current() { return current_; }

  uint64_t AddTimer(int64_t delayMs, std::coroutine_handle<> handle);
  void CancelTimer(uint64_t id);
  size_t PendingTimers() const { return timers_.size(); }
  // When the earliest pending timer falls due; nothing when none is pending.
  std::optional<int64_t> NextDueMs() const;

  MainThreadQueue& Queue() { return queue_; }

  // The task point: resumes due timers in the order they fall due, then runs what worker threads posted.
  void RunDue(int64_t nowMs);
  int64_t NowMs() const { return nowMs_; }

  static void Adopt(std::coroutine_handle<> handle);
  static void Forget(std::coroutine_handle<> handle);
  size_t AdoptedCount() const { return adopted_.size(); }

 private:
  struct Timer {
    int64_t dueMs;
    uint64_t id;
    std::coroutine_handle<> handle;
  };
  static TaskScheduler* current_;
  std::vector<Timer> timers_;
  std::vector<Timer> due_;
  std::vector<std::coroutine_handle<>> adopted_;
  MainThreadQueue queue_;
  int64_t nowMs_ = 0;
  uint64_t nextTimerId_ = 1;
};

// `co_await Delay(ms)` inside a Task: resumes at the first task point at least ms milliseconds later.
class Delay {
 public:
  explicit Delay(int64_t ms) : ms_(ms) {}
  Delay(const Delay&) = delete;
  Delay& operator=(const Delay&) = delete;
  ~Delay();
  bool await_ready() const noexcept { return TaskScheduler::Current() == nullptr; }
  void await_suspend(std::coroutine_handle<> handle);
  void await_resume() noexcept { timer_ = 0; }

 private:
  int64_t ms_;
  uint64_t timer_ = 0;  // pending timer, cancelled if the waiting frame is destroyed
};

}  // namespace ink
