#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace ink {

UiEvent::ListenerId UiEvent::AddListener(std::function<void()> listener) {
  const ListenerId id = nextId_++;
  runtime_.push_back({id, std::move(listener)});
  return id;
}

void UiEvent::RemoveListener(ListenerId id) {
  runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(), [id](const Runtime& r) { return r.id == id; }),
                 runtime_.end());
}

void UiEvent::Invoke() const {
  // Copies: a listener may change the lists or destroy the button (and this event with it) while they run.
  const std::vector<Persistent> persistent = persistent_;
  const std::vector<Runtime> runtime = runtime_;
  for (const Persistent& p : persistent)
    if (Component* target = p.target.Get()) p.call(*target);
  for (const Runtime& r : runtime)
    if (r.call) r.call();
}

}  // namespace ink
