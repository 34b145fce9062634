#pragma once

#include <memory>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"

namespace ink {

class Behaviour;
class SceneObject;
class Transform;

// Something attached to a scene object. Copyable component types can be cloned with their template.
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

  // After a template tree is cloned, references that pointed inside the template are moved to the clone.
  virtual void OnCloned(const CloneMap& map) { (void)map; }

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
