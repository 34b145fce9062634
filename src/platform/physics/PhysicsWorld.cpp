#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Contact2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace ink {

namespace {

constexpr size_t kReservedBodies = 128;
constexpr size_t kReservedColliders = 1024;  // strokes carry a circle per point
constexpr size_t kReservedEvents = 256;


using ContactHook = void (Behaviour::*)(const Contact2D&);

// Every enabled behaviour of the object hears the report; behaviours added by a handler wait for the next one.
// Those that keep the empty hooks are passed over unasked: a stroke carries a collider per point.
void Deliver(const Ref<SceneObject>& self, const Ref<SceneObject>& other, const std::string& otherTag, Vec2 point,
             Vec2 normal, Vec2 relativeVelocity, ContactHook hook) {
  SceneObject* object = self.Get();
  if (!object || !object->ActiveInHierarchy()) return;
  const Contact2D contact{other, otherTag, point, normal, relativeVelocity};
  const auto& components = object->Components();
  const size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Behaviour* behaviour = components[i]->AsBehaviour();
    if (!behaviour || !behaviour->HasContactHooks() || !behaviour->IsActiveAndEnabled()) continue;
    (behaviour->*hook)(contact);
    if (!self.Get()) return;  // destroyed by its own handler
  }
}

}  // namespace

PhysicsWorld* PhysicsWorld::current_ = nullptr;

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  const size_t index = item.index_;
  if (index >= list.size() || list[index] != &item) return;
  list[index] = list.back();
  list[index]->index_ = index;
  list.pop_back();
  item.index_ = T::kUnregistered;
}

PhysicsWorld::PhysicsWorld(Vec2 gravity) : world_(ToB2(gravity)) {
  assert(current_ == nullptr && "one physics world at a time");
  current_ = this;
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  bodies_.reserve(kReservedBodies);
  colliders_.reserve(kReservedColliders);
  pending_.reserve(kReservedColliders);
  events_.reserve(kReservedEvents);
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine::Exists()) Engine::Instance().RemoveSystem(this);
  // The components outlive the world in some shutdowns (a test's world goes before its engine): leave them
  // inert instead of pointing into a freed world.
  for (Rigidbody2D* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->index_ = Rigidbody2D::kUnregistered;
    rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
  }
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    c->ownsBody_ = false;
    c->fixtures_.clear();
    c->index_ = Collider2D::kUnregistered;
    c->queued_ = false;
    c->rebuild_ = Collider2D::Rebuild::Full;
  }
  world_.SetContactListener(nullptr);
  if (current_ == this) current_ = nullptr;
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { world_.SetGravity(ToB2(gravity)); }

void PhysicsWorld::SetSolverIterations(int velocityIterations, int positionIterations) {
  if (velocityIterations > 0) velocityIterations_ = velocityIterations;
  if (positionIterations > 0) positionIterations_ = positionIterations;
}

// ---- Components joining and leaving ----

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.world_) return;
  assert(!world_.IsLocked());
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  def.position = ToB2(t.Position());
  def.angle = t.Rotation() * kDegreesToRadians;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.fixedRotation = rb.freezeRotation_;
  def.gravityScale = rb.gravityScale_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_.CreateBody(&def);
  rb.world_ = this;
  rb.index_ = bodies_.size();
  bodies_.push_back(&rb);
  rb.syncedPosition_ = t.Position();
  rb.syncedRotation_ = t.Rotation();
  rb.syncedScale_ = t.LossyScale();
  rb.ApplyMass();
  // Colliders already standing on their own (added before the body) move onto it at the next sync.
  QueueCollidersUnder(rb.Owner());
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb.world_ != this) return;
  assert(!world_.IsLocked());
  if (rb.body_) {
    // The colliders on it lose their fixtures with the body; they find a new home at the next sync.
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = Collider2D::FromFixture(f);
      if (!c || c->body_ != rb.body_) continue;
      c->fixtures_.clear();
      c->body_ = nullptr;
      c->rigidbody_ = nullptr;
      c->rebuild_ = Collider2D::Rebuild::Full;
      Queue(*c);
    }
    world_.DestroyBody(rb.body_);  // ends its contacts, which the tracker reports after the next step
    rb.body_ = nullptr;
  }
  SwapRemove(bodies_, rb);
  rb.world_ = nullptr;
  rb.hasMoveTarget_ = rb.hasRotationTarget_ = false;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.world_) return;
  c.world_ = this;
  c.index_ = colliders_.size();
  colliders_.push_back(&c);
  c.layer_ = c.Owner().Layer();
  c.rebuild_ = Collider2D::Rebuild::Full;
  Queue(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c.world_ != this) return;
  Detach(c);
  SwapRemove(colliders_, c);
  c.world_ = nullptr;
  c.rebuild_ = Collider2D::Rebuild::Full;
  // A queued entry stays behind as a Ref; the sync skips colliders that are no longer registered.
}

void PhysicsWorld::Queue(Collider2D& c) {
  if (c.queued_ || c.world_ != this) return;
  c.queued_ = true;
  pending_.emplace_back(&c);
}

void PhysicsWorld::QueueCollidersOf(b2Body* body) {
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (Collider2D* c = Collider2D::FromFixture(f)) {
      c->rebuild_ = Collider2D::Rebuild::Full;
      Queue(*c);
    }
  }
}

void PhysicsWorld::QueueCollidersUnder(SceneObject& object) {
  for (const auto& component : object.Components()) {
    auto* c = dynamic_cast<Collider2D*>(component.get());
    if (c && c->world_ == this) Queue(*c);
  }
  for (Transform* child : object.transform().Children()) QueueCollidersUnder(child->Owner());
}

Rigidbody2D* PhysicsWorld::FindRigidbody(const Collider2D& c) {
  for (const Transform* t = &c.transform(); t; t = t->Parent()) {
    for (const auto& component : t->Owner().Components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
      if (rb && rb->body_ && rb->IsAlive()) return rb;
    }
  }
  return nullptr;
}

// ---- Building shapes ----

void PhysicsWorld::Detach(Collider2D& c) {
  if (c.body_) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    if (c.ownsBody_) world_.DestroyBody(c.body_);
  }
  if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
  c.fixtures_.clear();
  c.body_ = nullptr;
  c.rigidbody_ = nullptr;
  c.ownsBody_ = false;
}

void PhysicsWorld::Build(Collider2D& c) {
  Rigidbody2D* rb = FindRigidbody(c);
  const bool moved = !c.body_ || (rb ? c.body_ != rb->body_ : !c.ownsBody_);
  if (moved) {
    Detach(c);
    if (rb) {
      c.body_ = rb->body_;
      c.rigidbody_ = rb;
    } else {
      Transform& t = c.transform();
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(t.Position());
      def.angle = t.Rotation() * kDegreesToRadians;
      c.body_ = world_.CreateBody(&def);
      c.ownsBody_ = true;
      c.syncedPosition_ = t.Position();
      c.syncedRotation_ = t.Rotation();
      c.syncedScale_ = t.LossyScale();
    }
    c.rebuild_ = Collider2D::Rebuild::Full;
  }
  if (c.rebuild_ == Collider2D::Rebuild::None) return;
  const bool append = c.rebuild_ == Collider2D::Rebuild::Append;
  if (!append) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
  }
  // Shapes live in the body's frame, which carries position and rotation only; scale (and where a child sits
  // under its body) goes into the shape itself.
  const b2Transform& xf = c.body_->GetTransform();
  const Affine2 bodyToWorld{xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y};
  c.shapeToBody_ = bodyToWorld.Inverse() * c.transform().LocalToWorld();
  c.layer_ = c.Owner().Layer();
  c.BuildShapes(append);
  c.rebuild_ = Collider2D::Rebuild::None;
  if (rb) rb->massDirty_ = true;
}

// ---- Sync ----

void PhysicsWorld::SyncPose(b2Body* body, Transform& t, Vec2& position, float& rotation) {
  const Vec2 p = t.Position();
  const float r = t.Rotation();
  if (p == position && r == rotation) return;
  body->SetTransform(ToB2(p), r * kDegreesToRadians);
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
  position = p;
  rotation = r;
}

void PhysicsWorld::Sync() {
  if (world_.IsLocked()) return;
  const bool refilterAll = layers_.Version() != layersVersion_;
  layersVersion_ = layers_.Version();

  for (Rigidbody2D* rb : bodies_) {
    Transform& t = rb->transform();
    SyncPose(rb->body_, t, rb->syncedPosition_, rb->syncedRotation_);
    const Vec2 scale = t.LossyScale();
    if (scale != rb->syncedScale_) {
      rb->syncedScale_ = scale;
      QueueCollidersOf(rb->body_);
    }
  }
  for (Collider2D* c : colliders_) {
    if (c->ownsBody_ && c->body_) {
      Transform& t = c->transform();
      SyncPose(c->body_, t, c->syncedPosition_, c->syncedRotation_);
      const Vec2 scale = t.LossyScale();
      if (scale != c->syncedScale_) {
        c->syncedScale_ = scale;
        c->rebuild_ = Collider2D::Rebuild::Full;
        Queue(*c);
      }
    }
    const int layer = c->Owner().Layer();
    if (layer != c->layer_ || refilterAll) {
      if (layer != c->layer_ && PhysicsLayers::Sanitize(layer) != layer)
        Log::Warning("Physics: '" + c->Owner().Name() + "' is on layer " + std::to_string(layer) +
                     ", which does not exist; it counts as Default");
      c->layer_ = layer;
      // A body that changed type since the last sync has no contacts left and all its proxies wait for new
      // pairs, which the filter judges by the new layer. Refiltering would queue every proxy a second time, and
      // a finished stroke (a circle per point and the edge's segments) would search for its pairs twice.
      const Rigidbody2D* rb = c->rigidbody_;
      if (!(rb && rb->typeChanged_ && c->body_ == rb->body_))
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
  }
  for (Rigidbody2D* rb : bodies_) rb->typeChanged_ = false;
  bool builtFixtures = false;
  for (size_t i = 0; i < pending_.size(); ++i) {
    Collider2D* c = pending_[i].Get();
    if (!c) continue;
    c->queued_ = false;
    if (c->world_ == this) {
      Build(*c);
      builtFixtures = builtFixtures || !c->fixtures_.empty();
    }
  }
  pending_.clear();
  // Only after a new fixture: Box2D then looks for new contacts at the start of the next step anyway, which
  // the fixtures made for the room would otherwise have asked for.
  if (builtFixtures && contactsAsked_ > contactsMade_) MakeContactRoom();
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) rb->ApplyMass();
}

void PhysicsWorld::ReserveContacts(int count) { contactsAsked_ = std::max(contactsAsked_, count); }

void PhysicsWorld::MakeContactRoom() {
  // A fixture takes an array of one proxy per child of its shape from the same block allocator as contacts; a
  // chain of this many edges asks for a block of a contact's size class. On a disabled body the fixtures enter
  // no broad phase, so no pair, proxy number or contact of the scene changes: only the allocator keeps the
  // blocks, free, when the body goes.
  constexpr int kEdges =
      static_cast<int>((sizeof(b2Contact) + sizeof(b2FixtureProxy) - 1) / sizeof(b2FixtureProxy));
  std::array<b2Vec2, kEdges + 1> points{};
  for (int i = 0; i <= kEdges; ++i) points[static_cast<size_t>(i)].Set(static_cast<float>(i), 0.0f);
  b2ChainShape chain;
  chain.CreateChain(points.data(), kEdges + 1, b2Vec2(-1.0f, 0.0f), b2Vec2(kEdges + 1.0f, 0.0f));
  b2BodyDef bodyDef;
  bodyDef.enabled = false;
  b2Body* holder = world_.CreateBody(&bodyDef);
  if (!holder) return;
  b2FixtureDef fixtureDef;
  fixtureDef.shape = &chain;
  fixtureDef.density = 0.0f;
  for (int i = 0; i < contactsAsked_; ++i) holder->CreateFixture(&fixtureDef);
  world_.DestroyBody(holder);
  contactsMade_ = contactsAsked_;
}

// ---- The step ----

void PhysicsWorld::ApplyMoves(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->hasMoveTarget_ && !rb->hasRotationTarget_) continue;
    b2Body* body = rb->body_;
    rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
    rb->angularVelocityBeforeMove_ = body->GetAngularVelocity();
    if (rb->hasMoveTarget_) body->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(body->GetPosition())) / dt));
    if (rb->hasRotationTarget_)
      body->SetAngularVelocity((rb->rotationTarget_ * kDegreesToRadians - body->GetAngle()) / dt);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (rb->hasMoveTarget_ || rb->hasRotationTarget_) {
      body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
      body->SetAngularVelocity(rb->angularVelocityBeforeMove_);
      rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
    }
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    Transform& t = rb->transform();
    t.SetPosition(FromB2(body->GetPosition()));
    t.SetRotation(body->GetAngle() * kRadiansToDegrees);
    // Read back what the transform holds, so that the next sync sees no move where there was none.
    rb->syncedPosition_ = t.Position();
    rb->syncedRotation_ = t.Rotation();
  }
}

void PhysicsWorld::OnFixedStep(float dt) {
  if (dt <= 0.0f) return;
  Sync();
  ApplyMoves(dt);
  world_.Step(dt, velocityIterations_, positionIterations_);
  WriteBack();
  contacts_.Collect(events_);
  Dispatch();
}

void PhysicsWorld::Dispatch() {
  // Index loop over a list nothing appends to while it runs: handlers only reach the tracker, which keeps
  // what they cause for the next step.
  for (size_t i = 0; i < events_.size(); ++i) {
    const ContactEvent& e = events_[i];
    ContactHook hook = e.trigger ? (e.enter ? &Behaviour::OnTriggerEnter : &Behaviour::OnTriggerExit)
                                 : (e.enter ? &Behaviour::OnCollisionEnter : &Behaviour::OnCollisionExit);
    Deliver(e.objectA, e.objectB, e.tagB, e.point, e.normal, e.relativeVelocity, hook);
    Deliver(e.objectB, e.objectA, e.tagA, e.point, -e.normal, -e.relativeVelocity, hook);
  }
  events_.clear();
}

void PhysicsWorld::OnSceneUnloaded() {
  contacts_.DropDead();
  events_.clear();
  size_t kept = 0;
  for (size_t i = 0; i < pending_.size(); ++i)
    if (pending_[i].Get()) pending_[kept++] = pending_[i];
  pending_.resize(kept);
}

// ---- Box2D callbacks (the world is locked: record only) ----

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const Collider2D* ca = Collider2D::FromFixture(fa);
  const Collider2D* cb = Collider2D::FromFixture(fb);
  if (!ca || !cb) return;
  const bool trigger = fa->IsSensor() || fb->IsSensor();
  Vec2 point{}, normal{};
  if (!trigger && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int n = contact->GetManifold()->pointCount;
    for (int i = 0; i < n; ++i) point += FromB2(wm.points[i]);
    point = point / static_cast<float>(n);
    normal = FromB2(wm.normal);
  } else {
    // Sensors have no manifold: the middle of where the two boxes overlap, and centre to centre.
    const b2AABB& a = fa->GetAABB(0);
    const b2AABB& b = fb->GetAABB(0);
    b2AABB overlap;
    overlap.lowerBound = b2Max(a.lowerBound, b.lowerBound);
    overlap.upperBound = b2Min(a.upperBound, b.upperBound);
    point = FromB2(overlap.GetCenter());
    normal = (FromB2(b.GetCenter()) - FromB2(a.GetCenter())).Normalized();
  }
  const Vec2 va = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(ToB2(point)));
  const Vec2 vb = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(ToB2(point)));
  contacts_.Begin(*ca, *cb, trigger, point, normal, vb - va);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  const Collider2D* ca = Collider2D::FromFixture(contact->GetFixtureA());
  const Collider2D* cb = Collider2D::FromFixture(contact->GetFixtureB());
  if (ca && cb) contacts_.End(*ca, *cb);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* ca = Collider2D::FromFixture(fixtureA);
  const Collider2D* cb = Collider2D::FromFixture(fixtureB);
  if (!ca || !cb) return true;
  return layers_.Collides(ca->layer_, cb->layer_);
}

}  // namespace ink
