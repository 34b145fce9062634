#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/RefVisitor.h"

namespace ink {

// Original object id -> the id of its copy, for one clone operation. As a visitor it moves every handle that
// names an object of the cloned tree to that object's copy; handles to anything outside the tree stay.
class CloneMap final : public RefVisitor {
 public:
  void Add(const Object& original, const Object& copy) { map_[Key(original.Id())] = copy.Id(); }

 protected:
  void VisitId(ObjectId& id) override {
    auto it = map_.find(Key(id));
    if (it != map_.end()) id = it->second;
  }

 private:
  static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, ObjectId> map_;
};

}  // namespace ink
