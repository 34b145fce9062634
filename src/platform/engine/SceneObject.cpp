/*
 * Holds a scene object's components and passes active changes and new behaviours on to its graph,
 * which runs the hooks.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneGraph.h"

namespace ink {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (graph_ && !isTemplate_ && IsAlive()) graph_->OnActiveChanged(this);
}

// Walks up to the root, as handles on children are not kept current.
int SceneObject::SceneHandle() const {
  const Transform* t = &transform_;
  while (t->Parent()) t = t->Parent();
  return t->Owner().sceneHandle_;
}

// Owner and list entry come first, because the graph may run hooks at once.
void SceneObject::Attach(std::unique_ptr<Component> component, int order) {
  component->owner_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  if (Behaviour* behaviour = raw->AsBehaviour()) {
    if (graph_ && !isTemplate_) graph_->OnBehaviourAdded(behaviour, order);
    else behaviour->order_ = order;
  }
}

}  // namespace ink
