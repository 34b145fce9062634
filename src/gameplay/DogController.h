#pragma once

#include "gameplay/StateDog.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class Animator;
class Rigidbody2D;
class SceneObject;

// A dog the player protects: its state, its reactions, its anxious icon, its cry, and its death.
class DogController : public Behaviour {
 public:
  Ref<Rigidbody2D> _rigidbody2D;
  StateDog stateDog = StateDog::Idle;
  Ref<Animator> animator;
  Ref<SceneObject> iconAnxious;

  void OnStart() override;
  void OnCollisionEnter(const Contact2D& contact) override;
  void OnTriggerEnter(const Contact2D& contact) override;
  void VisitRefs(RefVisitor& refs) override;

  void ActiveRigidbody();
  void ChangeAnixousState();
  void ChangeHitState();
  void ChangeWinState();
  StateDog GetStateDog() const { return stateDog; }

 private:
  void DeactiveRigibody();
  void Die();
  void Trigger(const char* name);
  Routine IEActiveIconAnxious();
  Routine AnxiousDogSound();
};

}  // namespace ink
