/*
 * Keeps the box's body static from its start until ActiveRigibody makes it dynamic, so gravity
 * cannot move it before then; without a body both calls do nothing.
 */
#include "gameplay/BoxController.h"

#include "platform/physics/Rigidbody2D.h"

namespace ink {

void BoxController::VisitRefs(RefVisitor& refs) { refs(_rigidbody2D); }

void BoxController::OnStart() {
  if (Rigidbody2D* body = _rigidbody2D.Get()) body->SetBodyType(BodyType::Static);
}

void BoxController::ActiveRigibody() {
  if (Rigidbody2D* body = _rigidbody2D.Get()) body->SetBodyType(BodyType::Dynamic);
}

}  // namespace ink
