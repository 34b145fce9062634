#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextLabel.h"

namespace ink {

// Animates "starting" with one to three dots, so that a frozen loop is visible at a glance.
class LoadingDots : public Behaviour {
 public:
  Ref<TextLabel> label;
  void OnStart() override;
  void VisitRefs(RefVisitor& refs) override { refs(label); }

 private:
  Routine Cycle();
};

}  // namespace ink
