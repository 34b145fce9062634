/*
 * Only local placement is stored; world placement is worked out on each call by walking up the
 * parents, so moving a parent moves its subtree with nothing to refresh. World setters convert
 * back into the parent's space. SetParent checks a move, relinks both ends and then informs the
 * scene graph.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"

namespace ink {

Affine2 Transform::LocalToWorld() const {
  Affine2 local = Affine2::FromTRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec2 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec2 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: a parent at 300 and a local 100 give 400.
float Transform::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated parent
// with unequal scales.
Vec2 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  Vec2 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

// A node counts as its own child here, so SetParent's cycle test also refuses putting a node under
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->Owner().Name() == childName) return c;
  return nullptr;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Transform: cannot put '" + owner_->Name() + "' under its own descendant");
    return;
  }
  if (parent && parent->Owner().IsTemplate() != owner_->IsTemplate()) {
    Log::Error("Transform: templates and live objects cannot be mixed in one tree ('" + owner_->Name() + "')");
    return;
  }
  // These values depend on the old parent, so they must be read before the links change.
  Vec2 worldPosition = Position();
  float worldRotation = Rotation();
  const bool wasRoot = parent_ == nullptr;
  const int oldScene = owner_->SceneHandle();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Scale stays local even when placement is kept, so the world size can change under a parent
  // with another scale.
  if (keepWorldPosition) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
  if (owner_->graph_) owner_->graph_->Reparent(owner_, wasRoot, oldScene);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Erasing this way keeps the order of the remaining siblings, which Child(index) and Find depend
  // on.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace ink
