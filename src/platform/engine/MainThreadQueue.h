#pragma once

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

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> incoming_;
  std::vector<std::function<void()>> running_;
};

}  // namespace ink
