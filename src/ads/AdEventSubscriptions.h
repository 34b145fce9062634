#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/adsdk/AdEvent.h"

namespace ink {

// Handlers one owner hung on process-wide SDK events, which outlive it: the owner removes them, each by its id and
// all together, when it goes or starts over.
class AdEventSubscriptions {
 public:
  AdEventSubscriptions() = default;
  AdEventSubscriptions(const AdEventSubscriptions&) = delete;
  AdEventSubscriptions& operator=(const AdEventSubscriptions&) = delete;

  template <class... Args>
  void Add(AdEvent<Args...>& event, typename AdEvent<Args...>::Handler handler) {
    const typename AdEvent<Args...>::HandlerId id = event.Add(std::move(handler));
    removers_.push_back([&event, id] { event.Remove(id); });
  }
  void RemoveAll();

 private:
  std::vector<std::function<void()>> removers_;
};

}  // namespace ink
