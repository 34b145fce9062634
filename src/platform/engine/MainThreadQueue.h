#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace ink {

// The one way a worker thread hands something to the game: posted work runs on the main thread at the task
// point of the frame, in the order posted.
class MainThreadQueue {
 public:
  MainThreadQueue();
  void Post(std::function<void()> work);  // any thread
  void Drain();                           // main thread only
  size_t Pending() const;

  // A worker has a result to post for one awaiting task (a Completion made on the main thread); PostResult posts
  // it. Headless tools wait for what is awaited before they run the next frame, since the workers' answers come
  // in real time and their frames do not.
  void AwaitResult() { awaited_.fetch_add(1); }
  void PostResult(std::function<void()> work);  // any thread
  size_t ResultsAwaited() const { return awaited_.load(); }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> incoming_;
  std::vector<std::function<void()>> running_;
  std::atomic<size_t> awaited_ = 0;
};

}  // namespace ink
