#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/engine/TaskScheduler.h"

namespace ink {

template <class T>
class Task;

namespace detail {

struct TaskPromiseBase {
  std::coroutine_handle<> continuation;  // the task awaiting this one
  bool detached = false;                 // nobody holds the Task: the frame frees itself when it ends

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() { std::terminate(); }  // game code never throws

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      TaskPromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) {
        TaskScheduler::Forget(h);
        h.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

// Ownership of a task's frame, shared by Task<T> and Task<void>.
template <class Promise>
class TaskOwner {
 public:
  using Handle = std::coroutine_handle<Promise>;

  TaskOwner() = default;
  explicit TaskOwner(Handle h) : handle_(h) {}
  TaskOwner(TaskOwner&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  TaskOwner& operator=(TaskOwner&& other) noexcept {
    if (this != &other) {
      Drop();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  TaskOwner(const TaskOwner&) = delete;
  TaskOwner& operator=(const TaskOwner&) = delete;
  ~TaskOwner() { Drop(); }

  bool IsDone() const { return !handle_ || handle_.done(); }
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle_.promise().continuation = awaiting; }

 protected:
  Handle handle_;

 private:
  void Drop() {
    if (!handle_) return;
    if (handle_.done() || handle_.promise().continuation) {
      // Done, or the awaiting frame itself is being destroyed: nothing is left to resume this one.
      handle_.destroy();
    } else {
      handle_.promise().detached = true;
      TaskScheduler::Adopt(handle_);
    }
    handle_ = {};
  }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object();
  void return_void() {}
};

}  // namespace detail

// An asynchronous task. It starts at once and runs until its first wait; every continuation after a wait runs on
// the main thread at the task point of the frame. A Task that is dropped keeps running to its end (fire and
// forget); a Task that is awaited hands its result to the awaiting task. A task belongs to no object, so after
// each wait it must check through Refs that what it touches still exists.
template <class T = void>
class Task : public detail::TaskOwner<detail::TaskPromise<T>> {
  using Base = detail::TaskOwner<detail::TaskPromise<T>>;

 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;

  T await_resume() {
    if constexpr (!std::is_void_v<T>) return std::move(*this->handle_.promise().value);
  }
  // The result once done, else empty.
  std::optional<T> Result() const requires(!std::is_void_v<T>) {
    if (this->handle_ && this->handle_.done()) return this->handle_.promise().value;
    return std::nullopt;
  }

 private:
  friend promise_type;
  explicit Task(typename Base::Handle h) : Base(h) {}
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace ink
