/*
 * Registers each object under an id of its own and withdraws that id at MarkDestroyed or, failing
 * that, in the destructor.
 */
#include "platform/engine/Object.h"

#include "platform/engine/ObjectRegistry.h"

namespace ink {

Object::Object() : id_(ObjectRegistry::Instance().Register(this)) {}

Object::Object(const Object&) : id_(ObjectRegistry::Instance().Register(this)) {}

// After MarkDestroyed this repeats an Unregister, which the registry ignores because the slot is
// empty or has a newer generation.
Object::~Object() { ObjectRegistry::Instance().Unregister(id_); }

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  ObjectRegistry::Instance().Unregister(id_);
}

}  // namespace ink
