#pragma once

#include <cstddef>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/BodyType.h"

class b2Body;

namespace ink {

class PhysicsWorld;

// A body in the 2D physics world. The colliders on its object (and on its children) are its shape. Settings
// are copied when a template is cloned; the body itself, its velocity and pending moves are not.
//
// The body exists while the component is enabled on an active object and a PhysicsWorld is running; without a
// body, reads return zero and forces are dropped. Disabling the component takes the body out of the world: its
// colliders fall back to static bodies of their own.
//
// Units: world units, seconds, degrees (angles and angular velocity), mass in the world's mass unit.
class Rigidbody2D : public Behaviour {
 public:
  explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type_(type) {}
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  BodyType Type() const { return type_; }
  // May be called at any time, contact reports included; switching to static stops the body.
  void SetBodyType(BodyType type);

  float Mass() const { return mass_; }
  void SetMass(float mass);  // the whole body's mass, whatever the colliders' densities; clamped to 0.0001
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated keeps its place and is invisible to contacts and queries.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  // World-space force at the centre of mass, applied during the next step (dynamic bodies only).
  void AddForce(Vec2 force);
  // World-space impulse at the centre of mass: the velocity changes at once by impulse / mass (dynamic only).
  void AddImpulse(Vec2 impulse);
  // Moves the body to `position` over the next step by velocity, so that it pushes what is in its way instead
  // of teleporting through it. Meant for kinematic bodies; the velocity is restored after the step.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  // Where the body is in the world (the object's transform when there is no body).
  Vec2 Position() const;
  float Rotation() const;
  bool HasBody() const { return body_ != nullptr; }
  bool IsAwake() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  static constexpr size_t kUnregistered = static_cast<size_t>(-1);
  // Box2D derives mass from the colliders' densities; the body's own mass wins, with the inertia scaled to it.
  void ApplyMass();

  // Settings.
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;

  // Runtime, owned by the world.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  size_t index_ = kUnregistered;      // position in the world's body list
  Vec2 syncedPosition_{};             // the transform as the body last saw it, world space
  float syncedRotation_ = 0.0f;       // degrees
  Vec2 syncedScale_{1.0f, 1.0f};
  bool massDirty_ = false;
  bool typeChanged_ = false;          // Box2D dropped the body's contacts and queued its proxies since the last sync
  bool hasMoveTarget_ = false;
  bool hasRotationTarget_ = false;
  Vec2 moveTarget_{};
  float rotationTarget_ = 0.0f;       // degrees
  Vec2 velocityBeforeMove_{};
  float angularVelocityBeforeMove_ = 0.0f;  // radians per second
};

}  // namespace ink
