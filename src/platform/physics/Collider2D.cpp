/*
 * Keeps a collider's settings and turns its local shapes into Box2D fixtures on a body. Enabling
 * hands it to the current PhysicsWorld; while world_ is set, shape and trigger changes queue it
 * there for rebuilding, whereas density, friction and bounciness go straight to the existing
 * fixtures. The shape helpers convert to body space, drop degenerate pieces and end in
 * CreateFixture, so body_ and shapeToBody_ must be set before they run.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace ink {

// The world, body and fixtures are not copied: the source's fixtures point back to the source.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other),
      isTrigger_(other.isTrigger_),
      density_(other.density_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      offset_(other.offset_) {}

// Fixtures hold a raw pointer to this collider, so it must leave its world before its memory goes.
Collider2D::~Collider2D() {
  if (world_) world_->RemoveCollider(*this);
}

Collider2D* Collider2D::FromFixture(const b2Fixture* fixture) {
  // Box2D 2.4 only hands out user data from a mutable fixture; reading it changes nothing.
  return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

void Collider2D::OnEnable() {
  if (fixtures_.capacity() == 0) ReserveForBuild(fixtures_);
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
  else Log::Warning("Collider on '" + Owner().Name() + "': no physics world is running; the shape does nothing");
}

void Collider2D::ReserveForBuild(std::vector<b2Fixture*>& fixtures) { fixtures.reserve(1); }

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Rebuilt rather than flipped in place, so the pair's contacts start over as the new kind.
  RequestRebuild(false);
}

void Collider2D::SetDensity(float density) {
  if (density == density_) return;
  density_ = density;
  for (b2Fixture* f : fixtures_) f->SetDensity(density);
  // Box2D does not recompute a body's mass when a fixture's density changes.
  if (rigidbody_) rigidbody_->massDirty_ = true;
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  RequestRebuild(false);
}

void Collider2D::RequestRebuild(bool appendOnly) {
  // Full outranks Append: an append request never downgrades a pending full rebuild.
  if (!appendOnly) rebuild_ = Rebuild::Full;
  else if (rebuild_ == Rebuild::None) rebuild_ = Rebuild::Append;
  if (world_) world_->Queue(*this);
}

// A circle cannot become an ellipse, so the larger axis wins: scale (2, 3) turns radius 0.5 into
// 1.5.
float Collider2D::RadiusScale() const {
  const Affine2& m = shapeToBody_;
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// Box2D clones the shape, so callers can pass one from their stack.
void Collider2D::CreateFixture(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = density_;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider2D::AddCircle(Vec2 localCenter, float localRadius) {
  const float radius = localRadius * RadiusScale();
  // The negated test also refuses NaN.
  if (!(radius > 0.0f)) return;
  b2CircleShape circle;
  circle.m_p = ToB2(ToBody(localCenter));
  circle.m_radius = radius;
  CreateFixture(circle);
}

void Collider2D::AddPolygon(const Vec2* localPoints, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return;
  b2Vec2 points[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) points[i] = ToB2(ToBody(localPoints[i]));
  // Box2D gives up on (and, in checked builds, asserts over) pieces that weld down to a line or a point, so
  // those are refused here: too close together, or too little area.
  const float weld = 0.5f * b2_linearSlop;
  // One close pair rejects the whole piece, even if three distinct corners would remain.
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (b2DistanceSquared(points[i], points[j]) < weld * weld) return;
  float twiceArea = 0.0f;
  // Shoelace sum, twice the signed area: a unit square gives 2. The sign follows the winding,
  // which a mirrored scale flips, hence the fabs below.
  for (int i = 0; i < count; ++i) twiceArea += b2Cross(points[i], points[(i + 1) % count]);
  if (std::fabs(twiceArea) * 0.5f < b2_linearSlop * b2_linearSlop) {
    Log::Warning("Collider on '" + Owner().Name() + "': a piece with no area was left out");
    return;
  }
  b2PolygonShape polygon;
  polygon.Set(points, count);
  CreateFixture(polygon);
}

void Collider2D::AddEdge(Vec2 localA, Vec2 localB, float localRadius) {
  const b2Vec2 a = ToB2(ToBody(localA));
  const b2Vec2 b = ToB2(ToBody(localB));
  if (b2Distance(a, b) < b2_linearSlop) return;  // a zero-length segment has no normal
  b2EdgeShape edge;
  edge.SetTwoSided(a, b);
  // A zero radius still gets Box2D's usual polygon skin.
  edge.m_radius = std::max(localRadius * RadiusScale(), b2_polygonRadius);
  CreateFixture(edge);
}

}  // namespace ink
