#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class Rigidbody2D;

// A box: still while the player draws, falling once drawing ends.
class BoxController : public Behaviour {
 public:
  Ref<Rigidbody2D> _rigidbody2D;

  void OnStart() override;
  void VisitRefs(RefVisitor& refs) override;
  void ActiveRigibody();
};

}  // namespace ink
