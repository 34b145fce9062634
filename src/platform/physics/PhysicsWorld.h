#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsLayers.h"

namespace ink {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

// The 2D physics of the running game, over one Box2D world. The app (or a test) makes one and adds it to the
// engine; Rigidbody2D and collider components find it through Current().
//
// Each fixed step:
//   1. Sync: colliders marked since the last step are built, layer changes are filtered again, and bodies whose
//      objects were moved by code (static, kinematic, or a dynamic body teleported) are put where the
//      transform says. Queries run the same sync first, so they always see the scene as it is.
//   2. Box2D steps. Its contact callbacks only record; no game code runs while the world is locked.
//   3. Dynamic and kinematic bodies write their position and rotation back to their objects.
//   4. Contact reports go out: collision or trigger enter/exit, to every enabled behaviour on both objects
//      (active ones only), with the other object and its tag. A handler may destroy objects, switch body
//      types or add colliders; Box2D is unlocked by then. An object destroyed by an earlier report of the same
//      dispatch gets no more reports.
class PhysicsWorld : public EngineSystem, private b2ContactListener, private b2ContactFilter {
 public:
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

  explicit PhysicsWorld(Vec2 gravity = kDefaultGravity);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running world; nullptr when there is none.
  static PhysicsWorld* Current() { return current_; }

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  void SetSolverIterations(int velocityIterations, int positionIterations);
  PhysicsLayers& Layers() { return layers_; }
  const PhysicsLayers& Layers() const { return layers_; }

  void OnFixedStep(float dt) override;
  void OnSceneUnloaded() override;

  // Brings Box2D up to date with the scene (step 1 above). Queries call it; game code need not.
  void Sync();
  // Room for `count` contacts at once in Box2D's block allocator, which otherwise takes a new 16 KiB block in the
  // middle of a step the first time a crowd passes its high-water mark, and keeps it for the world's life. Made at
  // the next sync that builds a collider (a scene's first), so a scene's builder can ask before its colliders
  // exist; a count no larger than one already made needs nothing.
  void ReserveContacts(int count);
  // For queries: the Box2D world as of the last Sync.
  b2World& Box2DWorld() { return world_; }
  bool IsStepping() const { return world_.IsLocked(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // Called by the components as they are enabled and disabled.
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void Queue(Collider2D& collider);

  void Build(Collider2D& collider);
  void Detach(Collider2D& collider);
  void QueueCollidersOf(b2Body* body);
  void QueueCollidersUnder(SceneObject& object);
  static Rigidbody2D* FindRigidbody(const Collider2D& collider);
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item);
  void SyncPose(b2Body* body, Transform& transform, Vec2& position, float& rotation);
  void ApplyMoves(float dt);
  void WriteBack();
  void Dispatch();
  void MakeContactRoom();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  static PhysicsWorld* current_;
  b2World world_;
  PhysicsLayers layers_;
  uint64_t layersVersion_ = 0;
  ContactTracker contacts_;
  std::vector<Rigidbody2D*> bodies_;       // enabled bodies; each knows its index
  std::vector<Collider2D*> colliders_;     // enabled colliders; each knows its index
  std::vector<Ref<Collider2D>> pending_;   // colliders to build at the next sync
  std::vector<ContactEvent> events_;       // reports of the step being dispatched
  int contactsAsked_ = 0;  // the most contacts a scene asked room for
  int contactsMade_ = 0;   // room already made for this many
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
};

}  // namespace ink
