#include "platform/adsdk/AdDispatcher.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskScheduler.h"

namespace ink {

namespace {

Task<> RunLater(int64_t delayMs, std::weak_ptr<size_t> alive, std::function<void()> work) {
  co_await Delay(delayMs);
  std::shared_ptr<size_t> pending = alive.lock();
  if (!pending) co_return;
  --*pending;
  work();
}

}  // namespace

AdDispatcher::AdDispatcher() : pending_(std::make_shared<size_t>(0)) {}

AdDispatcher::~AdDispatcher() = default;

void AdDispatcher::Post(int64_t delayMs, std::function<void()> work) {
  if (!work) return;
  if (TaskScheduler::Current() == nullptr) {
    // No engine, no frames: nothing could deliver it on the main thread later.
    Log::Warning("Ad SDK: no engine is running; an ad event was dropped");
    return;
  }
  ++*pending_;
  RunLater(delayMs, pending_, std::move(work));  // runs on by itself until its delay is over
}

}  // namespace ink
