/*
 * Collects work from several threads under a mutex and runs it in batches, one per Drain.
 */
#include "platform/engine/MainThreadQueue.h"

namespace ink {

MainThreadQueue::MainThreadQueue() {
  incoming_.reserve(16);
  running_.reserve(16);
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex_);
  incoming_.push_back(std::move(work));
}

void MainThreadQueue::PostResult(std::function<void()> work) {
  // Queue first, count down second: whoever sees the count reach zero can rely on the work being
  // in incoming_.
  Post(std::move(work));
  awaited_.fetch_sub(1);
}

void MainThreadQueue::Drain() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (incoming_.empty()) return;
    // Swapping lets the work run without the lock, so it may call Post itself.
    running_.swap(incoming_);
  }
  // Work posted while draining waits for the next frame.
  for (auto& work : running_) work();
  running_.clear();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return incoming_.size();
}

}  // namespace ink
