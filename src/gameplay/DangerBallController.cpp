/*
 * Holds the ball's body static from its start until ActiveRigibody makes it dynamic, and turns a
 * touch with a dog into a lost level and a hit dog.
 */
#include "gameplay/DangerBallController.h"

#include "gameplay/DogController.h"
#include "gameplay/GameDrawController.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "scene/Tags.h"

namespace ink {

void DangerBallController::VisitRefs(RefVisitor& refs) { refs(_rigidbody2D); }

void DangerBallController::OnStart() {
  if (Rigidbody2D* body = _rigidbody2D.Get()) body->SetBodyType(BodyType::Static);
}

void DangerBallController::ActiveRigibody() {
  if (Rigidbody2D* body = _rigidbody2D.Get()) body->SetBodyType(BodyType::Dynamic);
}

void DangerBallController::OnCollisionEnter(const Contact2D& contact) {
  if (contact.otherTag != Tags::kDog) return;
  SceneObject* other = contact.other.Get();
  DogController* dog = other ? other->GetComponent<DogController>() : nullptr;
  // The tag alone is not enough: without a DogController on the touched object neither the loss
  // nor the hit is recorded.
  if (!dog) return;
  if (GameDrawController* c = GameDrawController::GetInstance())
    if (!c->isLoss) c->isLoss = true;
  if (dog->stateDog != StateDog::Hit) dog->ChangeHitState();
}

}  // namespace ink
