#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace ink {

// How the simulated SDKs answer: never inside the call, always on the main thread at the task point of a later
// frame, `delayMs` on the engine clock after the call (the manual clock in tests). Work still waiting when the
// dispatcher goes (the SDKs shut down) is dropped.
class AdDispatcher {
 public:
  AdDispatcher();
  ~AdDispatcher();
  AdDispatcher(const AdDispatcher&) = delete;
  AdDispatcher& operator=(const AdDispatcher&) = delete;

  void Post(int64_t delayMs, std::function<void()> work);
  size_t Pending() const { return *pending_; }

 private:
  std::shared_ptr<size_t> pending_;  // also the liveness token the waiting work checks
};

}  // namespace ink
