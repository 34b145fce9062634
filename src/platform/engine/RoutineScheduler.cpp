/*
 * Owns the running routines and resumes them in two passes, ResumeFrame for timed, next-frame and
 * conditional waits and ResumeEndOfFrame for the rest. A resumed coroutine runs until it ends or
 * calls BeginWait through one of the wait types. Finished records stay in states_ until Compact
 * moves them to spare_, where Start picks them up again.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

namespace ink {

namespace {
// Manual-clock frames land on exact multiples of the step only up to rounding; a wait counts as due within this.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() {
  states_.reserve(64);
  spare_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // An empty Routine starts nothing and gives the null id.
  if (!handle) return {};
  std::unique_ptr<RoutineState> state;
  if (!spare_.empty()) {
    state = std::move(spare_.back());
    spare_.pop_back();
    *state = RoutineState{};
  } else {
    state = std::make_unique<RoutineState>();
  }
  state->id = RoutineId{nextId_++};
  state->scheduler = this;
  state->owner = owner;
  state->root = handle;
  state->current = handle;
  handle.promise().state = state.get();
  // Resume may start further routines and grow states_, which moves the pointers but not the
  // record, so this reference stays valid.
  RoutineState& ref = *state;
  states_.push_back(std::move(state));
  // Runs the routine up to its first wait before Start returns; a routine without waits is already
  // finished by then.
  Resume(ref);
  return ref.id;
}

void RoutineScheduler::Reserve(size_t count) {
  while (spare_.size() < count) spare_.push_back(std::make_unique<RoutineState>());
  // Every record is running or spare, and may end up in either list.
  const size_t records = states_.size() + spare_.size();
  states_.reserve(records);
  spare_.reserve(records);
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& s : states_) {
    if (s->id == id && !s->finished) {
      // A coroutine that is executing cannot be destroyed, so a routine stopping itself is only
      // flagged; Resume finishes it at its next suspension.
      if (s->running) s->stopRequested = true;
      else Finish(*s);
      return;
    }
  }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& s : states_) {
    if (s->owner != owner || s->finished) continue;
    if (s->running) s->stopRequested = true;
    else Finish(*s);
  }
}

void RoutineScheduler::StopEverything() {
  for (auto& s : states_)
    if (!s->finished) {
      if (s->running) s->stopRequested = true;
      else Finish(*s);
    }
  Compact();
}

// A routine with a pending stop request still counts as running. Unknown ids give false.
bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto& s : states_)
    if (s->id == id) return !s->finished;
  return false;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

// One entry per unfinished routine, so an owner with two routines appears twice.
std::vector<const Behaviour*> RoutineScheduler::RunningOwners() const {
  std::vector<const Behaviour*> owners;
  for (const auto& s : states_)
    if (!s->finished) owners.push_back(s->owner);
  return owners;
}

// Stamps the wait with the current frame and pass, which the two resume passes compare to avoid
// waking a routine too early.
void RoutineScheduler::BeginWait(RoutineState& state, RoutineWait wait) {
  state.wait = wait;
  state.waitFrame = frame_;
  state.waitPass = pass_;
}

void RoutineScheduler::ResumeFrame(int64_t frame, double gameTime) {
  frame_ = frame;
  gameTime_ = gameTime;
  ++pass_;
  // Routines started during this pass have already run to their first wait; they are not looked at again now.
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *states_[i];
    // A wait begun in frame 10 is first looked at in frame 11, so even WaitForSeconds(0) skips to
    // the next frame.
    if (s.finished || s.running || s.waitFrame >= frame) continue;
    bool due = false;
    switch (s.wait) {
      case RoutineWait::NextFrame: due = true; break;
      // With resumeAt 0.5, a game time of 0.4999995 is already due; without the tolerance the wait
      // would last one frame more.
      case RoutineWait::Seconds: due = gameTime >= s.resumeAt - kTimeEpsilon; break;
      case RoutineWait::Until: due = s.condition && s.condition(); break;
      case RoutineWait::EndOfFrame:
      case RoutineWait::None: break;
    }
    if (due && !s.finished) Resume(s);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const uint64_t pass = ++pass_;
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *states_[i];
    // A wait begun in ResumeFrame's pass 7 is due in the pass 8 that follows. One begun during
    // pass 8 itself has waitPass 8 and is left for the next end of frame.
    if (s.finished || s.running || s.wait != RoutineWait::EndOfFrame || s.waitPass >= pass) continue;
    Resume(s);
  }
  Compact();
}

void RoutineScheduler::Resume(RoutineState& state) {
  // The old wait is cleared before resuming, since the coroutine may set a new wait and condition
  // before resume returns.
  state.wait = RoutineWait::None;
  state.condition = nullptr;
  state.running = true;
  state.current.resume();
  state.running = false;
  // The final suspend leaves a completed root frame in place, so it must be destroyed here just
  // like a stopped one.
  if (state.root.done() || state.stopRequested) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  state.condition = nullptr;
  // Destroying the outermost frame also destroys every nested routine it was awaiting.
  if (state.root) state.root.destroy();
  state.root = {};
  state.current = {};
  // The record is only marked, not removed, because a pass may be walking states_ by index.
  needsCompact_ = true;
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // By hand rather than std::stable_partition, which takes a scratch buffer from the heap on every call.
  size_t kept = 0;
  for (size_t i = 0; i < states_.size(); ++i) {
    // Survivors slide down in their order: with A, finished B and C, B goes to spare_ and C moves
    // from index 2 to 1. The index test avoids moving a pointer onto itself.
    if (states_[i]->finished) spare_.push_back(std::move(states_[i]));
    else if (kept++ != i) states_[kept - 1] = std::move(states_[i]);
  }
  // Drops the tail, whose pointers have been moved from.
  states_.resize(kept);
}

}  // namespace ink
