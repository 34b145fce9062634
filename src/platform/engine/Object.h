#pragma once

#include "platform/engine/ObjectId.h"

namespace ink {

// Base of everything a Ref can point at (scene objects and components). A copy is a new object with a new id.
class Object {
 public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }
  // False from the moment the object is destroyed, even while its memory waits for the end of the frame.
  bool IsAlive() const { return !destroyed_; }

 protected:
  // Called by the engine when the object is destroyed: every Ref to it reads empty from here on.
  void MarkDestroyed();

 private:
  ObjectId id_;
  bool destroyed_ = false;
};

}  // namespace ink
