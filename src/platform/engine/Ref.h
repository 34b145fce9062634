#pragma once

#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/ObjectRegistry.h"

namespace ink {

class RefVisitor;

// A handle to a scene object or component that reads empty once the target is destroyed. This is how objects
// hold each other; a raw pointer never outlives the frame it was taken in.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit, so `ref = nullptr` reads naturally
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const {
    // The id was taken from a T and generations stop reuse, so the slot can only hold that T.
    return static_cast<T*>(ObjectRegistry::Instance().Resolve(id_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  void Reset() { id_ = {}; }

  ObjectId Id() const { return id_; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }

 private:
  friend class RefVisitor;  // moves the id when a clone points the handle at its own copy

  ObjectId id_;
};

}  // namespace ink
