#include "platform/physics/ContactTracker.h"

#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider2D.h"

namespace ink {

namespace {
constexpr size_t kReservedPairs = 512;
}

ContactTracker::ContactTracker() { pairs_.reserve(kReservedPairs); }

ContactTracker::Pair* ContactTracker::Find(const Collider2D& a, const Collider2D& b, bool& swapped) {
  // A short linear scan: touching collider pairs number in the hundreds at most, and Box2D only calls here when
  // a touch begins or ends.
  const ObjectId ia = a.Id(), ib = b.Id();
  for (Pair& p : pairs_) {
    if (p.colliderA == ia && p.colliderB == ib) {
      swapped = false;
      return &p;
    }
    if (p.colliderA == ib && p.colliderB == ia) {
      swapped = true;
      return &p;
    }
  }
  return nullptr;
}

void ContactTracker::Fill(ContactEvent& event, const Collider2D& a, const Collider2D& b) {
  event.objectA = &a.Owner();
  event.objectB = &b.Owner();
  event.tagA = a.Owner().Tag();
  event.tagB = b.Owner().Tag();
}

void ContactTracker::Begin(const Collider2D& a, const Collider2D& b, bool trigger, Vec2 point, Vec2 normal,
                           Vec2 relativeVelocity) {
  bool swapped = false;
  Pair* pair = Find(a, b, swapped);
  if (!pair) {
    pairs_.emplace_back();
    pair = &pairs_.back();
    pair->colliderA = a.Id();
    pair->colliderB = b.Id();
  }
  pair->changed = true;
  if (pair->touching++ > 0 || pair->reported) return;
  // First touch of this pair since it was last reported apart: this is what the enter report shows.
  pair->began = true;
  ContactEvent& e = pair->event;
  const Collider2D& first = swapped ? b : a;
  const Collider2D& second = swapped ? a : b;
  Fill(e, first, second);
  e.trigger = trigger;
  e.point = point;
  e.normal = swapped ? -normal : normal;
  e.relativeVelocity = swapped ? -relativeVelocity : relativeVelocity;
}

void ContactTracker::End(const Collider2D& a, const Collider2D& b) {
  bool swapped = false;
  Pair* pair = Find(a, b, swapped);
  if (!pair || pair->touching == 0) return;
  pair->changed = true;
  if (--pair->touching == 0) {
    // The objects may be on their way out; take the names now, while they are still there to read.
    if (swapped) Fill(pair->event, b, a);
    else Fill(pair->event, a, b);
  }
}

void ContactTracker::Collect(std::vector<ContactEvent>& out) {
  for (size_t i = 0; i < pairs_.size();) {
    Pair& p = pairs_[i];
    if (!p.changed) {
      ++i;
      continue;
    }
    p.changed = false;
    if (p.touching > 0) {
      if (!p.reported) {
        out.push_back(p.event);
        out.back().enter = true;
        p.reported = true;
      }
      p.began = false;
      ++i;
      continue;
    }
    // Apart now. A touch that began and ended between two collections still gets both reports.
    if (!p.reported && p.began) {
      out.push_back(p.event);
      out.back().enter = true;
      p.reported = true;
    }
    if (p.reported) {
      out.push_back(p.event);
      out.back().enter = false;
    }
    if (i + 1 != pairs_.size()) p = std::move(pairs_.back());
    pairs_.pop_back();
  }
}

void ContactTracker::DropDead() {
  const ObjectRegistry& registry = ObjectRegistry::Instance();
  for (size_t i = 0; i < pairs_.size();) {
    if (!registry.Resolve(pairs_[i].colliderA) || !registry.Resolve(pairs_[i].colliderB)) {
      if (i + 1 != pairs_.size()) pairs_[i] = std::move(pairs_.back());
      pairs_.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace ink
