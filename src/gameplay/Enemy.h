/*
 * Declares a pooled unit whose goals go to a navigation agent and whose knock-backs act on its
 * physics body. The flags are shared by the frame update and the routines, which read them to keep
 * out of each other's way.
 */
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "pool/GameUnit.h"

namespace ink {

class DogController;
class NavAgent;
class Rigidbody2D;
class Transform;
class SceneObject;

// A bee: chases a random dog over the navigation surface, bounces off strokes and dogs, dies in water.
class Enemy : public GameUnit {
 public:
  Ref<NavAgent> agent;
  float knockbackDuration = 0.6f;
  float knockbackForce = 10.0f;
  Ref<Rigidbody2D> rb2D;
  float radius = 1.0f;
  Ref<SceneObject> headTrans;
  Ref<SceneObject> targetTransform;
  // True from the start of a knock-back until its new goal has been chosen; contacts with strokes
  // and dogs are ignored meanwhile.
  bool isKnockedBack = false;
  Ref<DogController> _dog;
  bool isPauseBee = false;
  bool isFindDog = false;
  bool isFindRandomPoint = false;

  Enemy() { poolType = PoolType::Bee; }

  void VisitRefs(RefVisitor& refs) override;
  void OnUpdate() override;
  void OnCollisionEnter(const Contact2D& contact) override;
  void OnTriggerEnter(const Contact2D& contact) override;
  void MakeRoutinesAhead(std::vector<Routine>& routines) override;

  void InitAgent();
  Routine SetDestinationToTarget();
  Routine Knockback(Vec3 direction);
  void PauseAgentBee();

 private:
  void HitWater();
  void SetDestination(Vec2 p);
};

}  // namespace ink
