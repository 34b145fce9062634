/*
 * Moves a dog through its states by pairing each change of stateDog with an animator trigger, and
 * runs the timed icon and cry as routines. ActiveRigidbody sets the body free to fall; touching
 * water, or a wall that acts as a trigger, leads to Die. Dying marks the level as lost through
 * GameDrawController, which acts on the flag at its own next check.
 */
#include "gameplay/DogController.h"

#include "audio/SoundManager.h"
#include "gameplay/GameDrawController.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "pool/DieVFX.h"
#include "pool/SimplePool.h"
#include "scene/Tags.h"
#include "settings/GameManager.h"

namespace ink {

void DogController::VisitRefs(RefVisitor& refs) { refs(_rigidbody2D, animator, iconAnxious); }

void DogController::OnStart() {
  if (SceneObject* icon = iconAnxious.Get()) icon->SetActive(false);
  Trigger("Idle");
}

void DogController::Trigger(const char* name) {
  if (Animator* a = animator.Get()) a->SetTrigger(name);
}

void DogController::ActiveRigidbody() {
  if (Rigidbody2D* body = _rigidbody2D.Get()) body->SetBodyType(BodyType::Dynamic);
}

void DogController::DeactiveRigibody() {
  if (Rigidbody2D* body = _rigidbody2D.Get()) body->SetBodyType(BodyType::Static);
}

void DogController::ChangeAnixousState() {
  Trigger("Anxious");
  stateDog = StateDog::Anxious;
  StartRoutine(IEActiveIconAnxious());
}

// Hides the anxious icon at once, since IEActiveIconAnxious may still have part of its two seconds
// to run.
void DogController::ChangeHitState() {
  Trigger("Hit");
  stateDog = StateDog::Hit;
  if (SceneObject* icon = iconAnxious.Get()) icon->SetActive(false);
  StartRoutine(AnxiousDogSound());
}

void DogController::ChangeWinState() {
  Trigger("Win");
  stateDog = StateDog::Win;
}

Routine DogController::IEActiveIconAnxious() {
  if (SceneObject* icon = iconAnxious.Get()) icon->SetActive(true);
  co_await WaitForSeconds(2.0);
  if (SceneObject* icon = iconAnxious.Get()) icon->SetActive(false);
}

Routine DogController::AnxiousDogSound() {
  // The setting is read once, before the wait, so switching it off during that half second does
  // not stop the cry.
  GameManager* gm = GameManager::GetInstance();
  if (!gm || !gm->isPlaySoundDogCry) co_return;
  co_await WaitForSeconds(0.5);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("DogAnxious");
}

void DogController::Die() {
  // The effect is a unit of its own from the pool, so it can play on while the dog's object is
  // switched off.
  SimplePool::Spawn<DieVFX>(PoolType::DogDieVFX, transform().Position(), 0.0f);
  Owner().SetActive(false);
  DeactiveRigibody();
  if (GameDrawController* c = GameDrawController::GetInstance())
    if (!c->isLoss) c->isLoss = true;
}

void DogController::OnCollisionEnter(const Contact2D& contact) {
  if (contact.otherTag == Tags::kWater) Die();
}

void DogController::OnTriggerEnter(const Contact2D& contact) {
  if (contact.otherTag == Tags::kWater || contact.otherTag == Tags::kWall) Die();
}

}  // namespace ink
