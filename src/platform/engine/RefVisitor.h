#pragma once

#include <concepts>
#include <vector>

#include "platform/engine/ObjectId.h"
#include "platform/engine/Ref.h"

namespace ink {

class RefVisitor;

// A member that holds handles of its own (a UiEvent's listener targets) lists them through a VisitRefs of its own.
template <class T>
concept HoldsRefs = requires(T& member, RefVisitor& refs) { member.VisitRefs(refs); };

// Walks the handles a component holds. Each class names its handles once, in its VisitRefs, and every pass that
// must reach all of them (a clone moving them to its own copies) goes through that one list, so a handle added
// later cannot be missed by one pass and seen by another.
//
// Only the ids inside the handles are touched, so the types they point at may stay forward declared.
class RefVisitor {
 public:
  // Handles, lists of handles, and members that hold handles, in any mix: `refs(target, items, onClick)`.
  template <class... Members>
  void operator()(Members&... members) {
    (Visit(members), ...);
  }

 protected:
  ~RefVisitor() = default;
  virtual void VisitId(ObjectId& id) = 0;

 private:
  template <class T>
  void Visit(Ref<T>& ref) {
    VisitId(ref.id_);
  }
  template <class T, class Allocator>
  void Visit(std::vector<T, Allocator>& list) {
    for (T& item : list) Visit(item);
  }
  template <HoldsRefs T>
  void Visit(T& member) {
    member.VisitRefs(*this);
  }
};

}  // namespace ink
