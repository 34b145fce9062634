/*
 * Connects coroutines to the scheduler. Awaiting a nested Routine passes control straight into it,
 * and its end passes control back to the parent. The wait types instead record in the shared
 * RoutineState what to wait for and which coroutine to resume, then suspend back to the scheduler.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/RoutineState.h"

namespace ink {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

// The frame belongs to this object unless Release has handed it on. A nested routine's frame is
// therefore destroyed along with the Routine being awaited.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) {
    if (promise.state) promise.state->current = promise.continuation;
    return promise.continuation;
  }
  // An outermost routine has no parent, so control returns to whoever called resume, and the
  // scheduler then finds root done.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineState* state = parent.promise().state;
  handle_.promise().state = state;
  handle_.promise().continuation = parent;
  // The scheduler resumes current, so it must name the innermost routine; FinalAwaiter sets it
  // back to the parent.
  if (state) state->current = handle_;
  return handle_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* state = h.promise().state;
  state->current = h;
  state->scheduler->BeginWait(*state, RoutineWait::Seconds);
  state->resumeAt = state->scheduler->GameTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* state = h.promise().state;
  state->current = h;
  state->scheduler->BeginWait(*state, RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* state = h.promise().state;
  state->current = h;
  state->scheduler->BeginWait(*state, RoutineWait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  state->current = h;
  state->scheduler->BeginWait(*state, RoutineWait::Until);
  // Moved into the state because the scheduler polls it there while the coroutine is suspended.
  state->condition = std::move(condition);
}

}  // namespace ink
