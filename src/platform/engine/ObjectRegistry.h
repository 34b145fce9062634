#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/ObjectId.h"

namespace ink {

class Object;

// Maps ids to live objects. Every Object registers on construction and unregisters when destroyed, which is
// what makes every Ref to it read empty from then on.
class ObjectRegistry {
 public:
  static ObjectRegistry& Instance();

  ObjectId Register(Object* object);
  void Unregister(ObjectId id);
  // Every handle read goes through here, many times a frame: kept inline.
  Object* Resolve(ObjectId id) const {
    if (id.IsNull() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace ink
