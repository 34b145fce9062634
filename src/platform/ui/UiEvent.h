#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefVisitor.h"

namespace ink {

// A list of listeners without arguments (a button's click).
//
// Two kinds of listener, because templates are cloned:
//   - persistent ones name a component and one of its methods. They belong to the layout: a clone gets them too,
//     pointed at the clone's own component when the target was inside the cloned tree.
//   - runtime ones are any callable added while the game runs. They are not copied to clones, since whatever they
//     captured belongs to the original.
// Persistent listeners run first, then runtime ones, each in the order added. A target destroyed since is skipped.
class UiEvent {
 public:
  using ListenerId = uint32_t;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    if (this != &other) {
      persistent_ = other.persistent_;
      runtime_.clear();
    }
    return *this;
  }

  ListenerId AddListener(std::function<void()> listener);
  void RemoveListener(ListenerId id);
  // Runtime listeners only, as the layout's own bindings stay.
  void RemoveAllListeners() { runtime_.clear(); }

  template <class T>
  void AddPersistentListener(T* target, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>);
    persistent_.push_back({Ref<Component>(target), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
  }
  void RemoveAllPersistentListeners() { persistent_.clear(); }

  // Listeners may add or remove listeners, or destroy the owner of this event, while it runs.
  void Invoke() const;

  size_t ListenerCount() const { return persistent_.size() + runtime_.size(); }
  size_t PersistentListenerCount() const { return persistent_.size(); }

  // The persistent listeners' targets; list the event in the owning component's VisitRefs.
  void VisitRefs(RefVisitor& refs) {
    for (Persistent& p : persistent_) refs(p.target);
  }

 private:
  struct Persistent {
    Ref<Component> target;
    std::function<void(Component&)> call;
  };
  struct Runtime {
    ListenerId id;
    std::function<void()> call;
  };
  std::vector<Persistent> persistent_;
  std::vector<Runtime> runtime_;
  ListenerId nextId_ = 1;
};

}  // namespace ink
