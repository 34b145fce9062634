#pragma once

#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace ink {

// Original object id -> its copy, for one clone operation.
class CloneMap {
 public:
  void Add(const Object& original, Object& copy) { map_[Key(original.Id())] = &copy; }

  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    auto it = map_.find(Key(ref.Id()));
    return it == map_.end() ? ref : Ref<T>(static_cast<T*>(it->second));
  }

 private:
  static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, Object*> map_;
};

}  // namespace ink
