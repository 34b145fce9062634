#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class SceneObject;

// Puts the four boundary objects on the middles of the screen's edges, whatever the screen's shape.
class WallController : public Behaviour {
 public:
  Ref<SceneObject> line1;  // bottom
  Ref<SceneObject> line2;  // top
  Ref<SceneObject> line3;  // left
  Ref<SceneObject> line4;  // right

  void OnStart() override;
  void VisitRefs(RefVisitor& refs) override;
};

}  // namespace ink
