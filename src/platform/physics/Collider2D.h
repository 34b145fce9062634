#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vec2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace ink {

class PhysicsWorld;
class Rigidbody2D;

// The shape of an object in the 2D physics world, on the object's layer. A collider attaches to the nearest
// enabled Rigidbody2D on its object or an ancestor; without one it is a static body of its own. The object's
// scale applies to the shape.
//
// Shapes are built lazily: setters only mark the collider, and the world builds it before the next step or
// query. So a run of setters costs one rebuild. A collider on a child of a body keeps the placement relative to
// the body that it had when it was built; move the child and call Refresh() if it must follow.
class Collider2D : public Behaviour {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  // A trigger reports overlaps (OnTriggerEnter/Exit) and stops nothing.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  float Density() const { return density_; }
  void SetDensity(float density);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  Vec2 Offset() const { return offset_; }  // in the object's local space
  void SetOffset(Vec2 offset);

  // The body this collider belongs to, or nullptr when it is a static body of its own or not built yet.
  Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }
  bool IsBuilt() const { return body_ != nullptr; }
  // Asks for the shape to be built again from the current transforms.
  void Refresh() { RequestRebuild(false); }
  // Grows now, rather than when first enabled, the lists a build fills: a collider made ready switched off at
  // level load then builds its first shape in play without allocating.
  void PrepareBuild() {
    if (fixtures_.capacity() == 0) ReserveForBuild(fixtures_);
  }

  // The collider's object as the physics sees it; nullptr when the fixture is not a collider's.
  static Collider2D* FromFixture(const b2Fixture* fixture);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Emits the shape's pieces through the Add* helpers, in the object's local space. `append` asks only for
  // what was added since the last build (the edge collider's growing stroke); the others rebuild everything.
  virtual void BuildShapes(bool append) = 0;
  // Grows, once, the lists a build fills to what the shape will need, so that a pooled clone made ready at level
  // load builds its first shape in play without allocating. `fixtures` is the list of pieces.
  virtual void ReserveForBuild(std::vector<b2Fixture*>& fixtures);
  void AddCircle(Vec2 localCenter, float localRadius);
  void AddPolygon(const Vec2* localPoints, int count);  // convex, at most 8 points
  void AddEdge(Vec2 localA, Vec2 localB, float localRadius);
  // Marks the shape for building; `appendOnly` keeps the pieces already built.
  void RequestRebuild(bool appendOnly);
  // How much the object's scale stretches a radius (the larger axis).
  float RadiusScale() const;

 private:
  friend class PhysicsWorld;
  static constexpr size_t kUnregistered = static_cast<size_t>(-1);
  enum class Rebuild : uint8_t { None, Append, Full };

  void CreateFixture(const b2Shape& shape);
  Vec2 ToBody(Vec2 local) const { return shapeToBody_.Apply(local); }

  // Settings.
  bool isTrigger_ = false;
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  Vec2 offset_{};

  // Runtime, owned by the world.
  PhysicsWorld* world_ = nullptr;
  size_t index_ = kUnregistered;    // position in the world's collider list
  b2Body* body_ = nullptr;          // where the fixtures live
  bool ownsBody_ = false;           // a static body made for this collider alone
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  Affine2 shapeToBody_{};           // object-local shape coordinates to body coordinates
  int layer_ = 0;                   // the object's layer as the fixtures were last filtered
  Vec2 syncedPosition_{};           // own static body: the transform as the body last saw it
  float syncedRotation_ = 0.0f;
  Vec2 syncedScale_{1.0f, 1.0f};
  Rebuild rebuild_ = Rebuild::Full;
  bool queued_ = false;             // in the world's list of colliders to build
};

}  // namespace ink
