#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/TaskScheduler.h"

namespace ink {

// A value a platform service produces on a worker thread and a task awaits on the main thread. Made on the main
// thread; Complete may be called from any thread, once. The awaiting task resumes at the next task point.
template <class T>
class Completion {
  struct State {
    std::optional<T> value;
    std::coroutine_handle<> waiter;
  };

 public:
  Completion() : state_(std::make_shared<State>()), queue_(&TaskScheduler::Current()->Queue()) {
    queue_->AwaitResult();
  }

  void Complete(T value) const {
    auto state = state_;
    queue_->PostResult([state, v = std::move(value)]() mutable {
      state->value.emplace(std::move(v));
      if (auto waiter = std::exchange(state->waiter, {})) waiter.resume();
    });
  }

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> s) : state_(std::move(s)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    // A frame destroyed while waiting must not be resumed later.
    ~Awaiter() { state_->waiter = {}; }
    bool await_ready() const noexcept { return state_->value.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { state_->waiter = h; }
    T await_resume() { return std::move(*state_->value); }

   private:
    std::shared_ptr<State> state_;
  };
  Awaiter operator co_await() const { return Awaiter(state_); }

 private:
  std::shared_ptr<State> state_;
  MainThreadQueue* queue_;
};

}  // namespace ink
