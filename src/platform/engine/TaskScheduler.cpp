/*
 * Waiting coroutines are parked here as timers, and RunDue resumes those whose time has come
 * before it drains the queue of worker results. Delay stores the id of its timer and cancels it
 * when its frame is destroyed. Adopt and Forget maintain the list of ownerless frames that the
 * destructor destroys.
 */
#include "platform/engine/TaskScheduler.h"

#include <algorithm>

namespace ink {

TaskScheduler* TaskScheduler::current_ = nullptr;

TaskScheduler::TaskScheduler() {
  timers_.reserve(32);
  due_.reserve(32);
  adopted_.reserve(32);
  // The first scheduler becomes the current one; another built while it exists does not replace
  // it.
  if (current_ == nullptr) current_ = this;
}

TaskScheduler::~TaskScheduler() {
  // Frames destroyed here cancel their own timers through their awaiters, so take the list out first.
  std::vector<std::coroutine_handle<>> adopted;
  adopted.swap(adopted_);
  for (auto h : adopted) h.destroy();
  timers_.clear();
  if (current_ == this) current_ = nullptr;
}

// Delays count from the time of the last RunDue, and negative ones count as 0: with nowMs_ at 500,
// -20 falls due at 500. Ids start at 1, so Delay can use 0 for no timer.
uint64_t TaskScheduler::AddTimer(int64_t delayMs, std::coroutine_handle<> handle) {
  uint64_t id = nextTimerId_++;
  timers_.push_back({nowMs_ + std::max<int64_t>(0, delayMs), id, handle});
  return id;
}

std::optional<int64_t> TaskScheduler::NextDueMs() const {
  std::optional<int64_t> next;
  for (const Timer& t : timers_)
    if (!next || t.dueMs < *next) next = t.dueMs;
  return next;
}

void TaskScheduler::CancelTimer(uint64_t id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it != timers_.end()) timers_.erase(it);
}

void TaskScheduler::RunDue(int64_t nowMs) {
  nowMs_ = nowMs;
  due_.clear();
  for (const Timer& t : timers_)
    if (t.dueMs <= nowMs) due_.push_back(t);
  if (!due_.empty()) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [nowMs](const Timer& t) { return t.dueMs <= nowMs; }),
                  timers_.end());
    // Ids only grow, so equal times run in the order they were added: (due 40, id 7), (30, 9),
    // (40, 5) run as 9, 5, 7.
    std::sort(due_.begin(), due_.end(),
              [](const Timer& a, const Timer& b) { return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.id < b.id; });
    // Resuming may add timers or destroy frames; each due entry was removed first, so each runs once.
    for (size_t i = 0; i < due_.size(); ++i) due_[i].handle.resume();
    due_.clear();
  }
  queue_.Drain();
}

void TaskScheduler::Adopt(std::coroutine_handle<> handle) {
  if (current_) current_->adopted_.push_back(handle);
}

// A finished detached frame calls this before destroying itself, or the destructor would destroy
// it a second time.
void TaskScheduler::Forget(std::coroutine_handle<> handle) {
  if (!current_) return;
  auto& list = current_->adopted_;
  auto it = std::find(list.begin(), list.end(), handle);
  if (it != list.end()) list.erase(it);
}

Delay::~Delay() {
  if (timer_ != 0 && TaskScheduler::Current()) TaskScheduler::Current()->CancelTimer(timer_);
}

void Delay::await_suspend(std::coroutine_handle<> handle) { timer_ = TaskScheduler::Current()->AddTimer(ms_, handle); }

}  // namespace ink
