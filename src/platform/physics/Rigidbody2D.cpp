/*
 * Holds a body's settings and passes them on to its Box2D body while there is one. Setters store
 * the value first, so one set without a body is kept and PhysicsWorld::AddBody applies it on
 * enabling. Moves are only recorded here; the world turns them into velocities for one step and
 * then clears them. ApplyMass puts the configured mass back wherever Box2D or a collider change
 * has disturbed it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace ink {

namespace {
constexpr float kMinMass = 0.0001f;

}  // namespace

// Runtime fields keep their defaults, so a copy starts unregistered and never shares the other's
// Box2D body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      type_(other.type_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      linearDrag_(other.linearDrag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_),
      simulated_(other.simulated_) {}

Rigidbody2D::~Rigidbody2D() {
  // RemoveBody clears world_, so this does nothing if OnDisable has already run.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
  else Log::Warning("Rigidbody2D on '" + Owner().Name() + "': no physics world is running; the body does nothing");
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  // Box2D ignores a type change while the world steps; only one it made counts as having dropped the contacts.
  if (!body_->GetWorld()->IsLocked()) typeChanged_ = true;
  body_->SetType(ToB2(type));
  // Box2D's type change recomputes mass from the fixtures' densities, so the configured mass has
  // to be set again.
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  // Zero and negative masses end up at the minimum; Box2D would otherwise turn them into 1 on a
  // dynamic body.
  mass_ = std::max(mass, kMinMass);
  if (body_) ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // Box2D recomputes the mass from the fixtures here
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  if (body_) body_->SetEnabled(simulated);
}

Vec2 Rigidbody2D::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadiansToDegrees : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (!body_) return;
  if (massDirty_) ApplyMass();  // colliders added this frame must not change what the impulse does
  body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!body_) return;
  // A second call before the step replaces the first target.
  moveTarget_ = position;
  hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_) return;
  rotationTarget_ = degrees;
  hasRotationTarget_ = true;
}

Vec2 Rigidbody2D::Position() const { return body_ ? FromB2(body_->GetPosition()) : transform().Position(); }

float Rigidbody2D::Rotation() const { return body_ ? body_->GetAngle() * kRadiansToDegrees : transform().Rotation(); }

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

// Sums the fixtures' mass, centre and inertia, then scales the result to mass_. Pieces of mass 1
// at x = 0 and 3 at x = 4 total 4 with the centre at x = 3; a mass_ of 2 halves their inertia.
void Rigidbody2D::ApplyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  float total = 0.0f;
  float inertia = 0.0f;  // about the body origin
  b2Vec2 center(0.0f, 0.0f);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() <= 0.0f) continue;
    b2MassData piece;
    f->GetShape()->ComputeMass(&piece, f->GetDensity());
    total += piece.mass;
    center += piece.mass * piece.center;
    // Each piece's inertia is about the body origin, which SetMassData expects too, so plain
    // addition is enough.
    inertia += piece.I;
  }
  b2MassData data;
  data.mass = mass_;
  if (total > 0.0f) {
    data.center = (1.0f / total) * center;
    data.I = inertia * (mass_ / total);
  } else {
    data.center.SetZero();
    data.I = 0.0f;  // nothing with area: the body does not turn
  }
  body_->SetMassData(&data);
}

}  // namespace ink
