#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ink {

// Something one object announces to whoever sits above it, without knowing who that is: the level's strokes
// being taken back, a level won. Listeners run at once, in the order they were added, inside Invoke, so the
// order of effects is the caller's own. A listener added with an owner is skipped, and forgotten, once the
// owner is destroyed, so a subscriber that dies without unsubscribing is never called. A clone starts with no
// listeners: whatever they captured belongs to the original.
template <class... Args>
class Event {
 public:
  using ListenerId = uint32_t;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event& other) {
    if (this != &other) listeners_.clear();
    return *this;
  }

  ListenerId AddListener(std::function<void(Args...)> call) { return Add(Ref<Component>(), false, std::move(call)); }
  ListenerId AddListener(Component* owner, std::function<void(Args...)> call) {
    return Add(Ref<Component>(owner), true, std::move(call));
  }
  void RemoveListener(ListenerId id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
  }
  void RemoveAllListeners() { listeners_.clear(); }

  // A listener may add or remove listeners, or destroy the owner of this event, while Invoke runs: it walks a
  // copy, and a listener removed meanwhile still runs this once.
  void Invoke(Args... args) {
    PurgeDeadOwners();
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
      if (l.owned && !l.owner) continue;
      l.call(args...);
    }
  }

  size_t ListenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const Listener& l) { return !l.owned || l.owner; }));
  }

 private:
  struct Listener {
    ListenerId id;
    Ref<Component> owner;
    bool owned;
    std::function<void(Args...)> call;
  };

  ListenerId Add(Ref<Component> owner, bool owned, std::function<void(Args...)> call) {
    const ListenerId id = nextId_++;
    if (call) listeners_.push_back({id, owner, owned, std::move(call)});
    return id;
  }
  void PurgeDeadOwners() {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.owned && !l.owner; }),
                     listeners_.end());
  }

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace ink
