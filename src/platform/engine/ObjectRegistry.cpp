/*
 * Hands out slots for live objects and reuses freed ones, most recently freed first. The
 * generation rises at each registration, so an id from an earlier occupant no longer matches.
 */
#include "platform/engine/ObjectRegistry.h"

namespace ink {

ObjectRegistry& ObjectRegistry::Instance() {
  static ObjectRegistry registry;
  return registry;
}

ObjectId ObjectRegistry::Register(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object = object;
  // A slot first issued as generation 1 comes back as 2, so an old {3, 1} cannot reach the object
  // now at {3, 2}.
  if (++slot.generation == 0) slot.generation = 1;  // wrapped: skip the null generation
  ++live_;
  return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (id.IsNull() || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  // A repeated or stale call must stop here, or the index would enter free_ twice and two objects
  // would share a slot.
  if (slot.generation != id.generation || slot.object == nullptr) return;
  slot.object = nullptr;
  free_.push_back(id.index);
  --live_;
}

}  // namespace ink
