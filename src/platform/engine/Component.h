#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/RefVisitor.h"

namespace ink {

class Behaviour;
class SceneObject;
class Transform;

// Something attached to a scene object. Copyable component types can be cloned with their template.
//
// A clone is a member-wise copy of the template's component. A template never runs a hook, so whatever a
// component gathers while it runs (close actions, counters, flags) is still at its initial value there, and the
// implicit copy constructor is the right one. A class writes its own only for a member no copy may share even
// so: a subscription or registration it must end itself, or a pointer cached into its own object.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other) {}
  ~Component() override = default;

  SceneObject& Owner() const { return *owner_; }
  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // This component as a behaviour, or nullptr: the frame loop and contact delivery ask it of every component,
  // which a dynamic_cast would make costly on objects that carry hundreds (a stroke's colliders).
  Behaviour* AsBehaviour() const { return behaviour_; }

  // Every handle this component holds, listed once: `refs(target, items, onClick);`, the base class's first.
  // After a template tree is cloned, the clone walks them and moves those that pointed inside the template to
  // the clone's own copies.
  virtual void VisitRefs(RefVisitor& refs) { (void)refs; }

 private:
  friend class SceneObject;
  friend class SceneGraph;
  friend class Behaviour;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  SceneObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  Behaviour* behaviour_ = nullptr;  // set by Behaviour's constructors; never copied
};

}  // namespace ink
