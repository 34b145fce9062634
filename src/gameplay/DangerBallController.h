#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class Rigidbody2D;

// A ball that harms the dogs it touches; still while the player draws, rolling once drawing ends.
class DangerBallController : public Behaviour {
 public:
  Ref<Rigidbody2D> _rigidbody2D;

  void OnStart() override;
  void OnCollisionEnter(const Contact2D& contact) override;
  void VisitRefs(RefVisitor& refs) override;
  void ActiveRigibody();
};

}  // namespace ink
