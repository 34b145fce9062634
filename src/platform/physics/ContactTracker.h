#pragma once

#include <vector>

#include "platform/engine/ObjectId.h"
#include "platform/engine/Ref.h"
#include "platform/physics/ContactEvent.h"

namespace ink {

class Collider2D;

// Turns Box2D's per-fixture contacts into per-collider-pair reports. A collider is often several fixtures (an
// edge line is segments and caps), so a pair counts its touching fixtures and is reported when the count
// leaves or reaches zero. Changes are settled once per step: a pair that stops and starts touching again
// within one step (fixtures rebuilt, a body switching type) reports nothing, so a growing stroke does not
// flicker its contacts.
class ContactTracker {
 public:
  ContactTracker();

  // Box2D's begin and end of one fixture pair's touch; safe to call while the world steps.
  void Begin(const Collider2D& a, const Collider2D& b, bool trigger, Vec2 point, Vec2 normal, Vec2 relativeVelocity);
  void End(const Collider2D& a, const Collider2D& b);

  // Appends the reports of everything that changed since the last call and forgets pairs that ended.
  void Collect(std::vector<ContactEvent>& out);
  // Forgets pairs whose colliders are gone (after a scene unload), without reporting them.
  void DropDead();
  void Clear() { pairs_.clear(); }

 private:
  struct Pair {
    ObjectId colliderA;
    ObjectId colliderB;
    ContactEvent event;  // objects, tags and the first touch
    int touching = 0;    // fixture pairs touching now
    bool reported = false;  // the enter report went out (or is about to)
    bool began = false;     // a touch began since the last collection
    bool changed = false;
  };
  Pair* Find(const Collider2D& a, const Collider2D& b, bool& swapped);
  static void Fill(ContactEvent& event, const Collider2D& a, const Collider2D& b);

  std::vector<Pair> pairs_;
};

}  // namespace ink
