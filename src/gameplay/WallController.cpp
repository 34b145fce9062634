/*
 * Moves four boundary objects, once at start, to the midpoints of the main camera's view edges.
 */
#include "gameplay/WallController.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace ink {

void WallController::VisitRefs(RefVisitor& refs) { refs(line1, line2, line3, line4); }

void WallController::OnStart() {
  Camera* cam = Camera::Main();
  if (!cam) return;
  const Vec2 bottomLeft = cam->ViewportToWorldPoint({0, 0});
  const Vec2 topLeft = cam->ViewportToWorldPoint({0, 1});
  const Vec2 topRight = cam->ViewportToWorldPoint({1, 1});
  const Vec2 bottomRight = cam->ViewportToWorldPoint({1, 0});
  // Only the position is set, so rotation and size stay as they were. Corners at (-3, -5) and (3,
  // -5) put line1 at (0, -5).
  auto place = [](const Ref<SceneObject>& line, Vec2 a, Vec2 b) {
    if (SceneObject* o = line.Get()) o->transform().SetPosition((a + b) * 0.5f);
  };
  place(line1, bottomLeft, bottomRight);
  place(line2, topLeft, topRight);
  place(line3, bottomLeft, topLeft);
  place(line4, topRight, bottomRight);
}

}  // namespace ink
