#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ink {

// A multicast event of an ad SDK: handlers run in the order they were added. A handler may add or remove
// handlers while it runs: each raise works on a snapshot, and a handler removed meanwhile is skipped. Destroying
// an ad does not clear its events: a caller's action added after the SDK user's own close handler still runs
// when that handler destroys the ad (the SDK keeps the ad alive while it raises).
template <class... Args>
class AdEvent {
 public:
  using HandlerId = uint32_t;
  using Handler = std::function<void(Args...)>;

  AdEvent() = default;
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  HandlerId Add(Handler handler) {
    if (!handler) return 0;
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  void operator+=(Handler handler) { Add(std::move(handler)); }
  void Remove(HandlerId id) {
    for (size_t i = 0; i < handlers_.size(); ++i)
      if (handlers_[i].id == id) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }

  void Raise(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& entry : snapshot) {
      if (!Contains(entry.id)) continue;
      (*entry.call)(args...);
    }
  }

 private:
  struct Entry {
    HandlerId id;
    std::shared_ptr<Handler> call;  // shared so that the snapshot keeps a handler alive while it runs
  };
  bool Contains(HandlerId id) const {
    for (const Entry& e : handlers_)
      if (e.id == id) return true;
    return false;
  }

  std::vector<Entry> handlers_;
  HandlerId nextId_ = 1;
};

}  // namespace ink
