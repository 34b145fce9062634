#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// Position in the tree and in the plane. Rotation is in degrees, counter-clockwise. The parent and child links
// are the tree's own structure, kept consistent by the engine when objects move or die.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return *owner_; }

  Vec2 LocalPosition() const { return localPosition_; }
  float LocalRotation() const { return localRotation_; }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec2 p) { localPosition_ = p; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }

  Vec2 Position() const;
  void SetPosition(Vec2 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const;

  Affine2 LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Moves this node under a new parent (nullptr: a root of its scene). World placement is kept when asked.
  void SetParent(Transform* parent, bool keepWorldPosition = false);
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Find(std::string_view childName) const;  // direct children only, by object name
  Transform* Root();

 private:
  friend class SceneGraph;
  void DetachFromParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace ink
