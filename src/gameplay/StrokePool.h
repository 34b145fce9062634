#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/Gradient.h"

namespace ink {

class LinesGame;
class SceneObject;
class Transform;

// The strokes a level can draw, cloned from the stroke template when the level starts and made ready for the
// level's point budget, so that neither beginning a stroke nor drawing it allocates. A stroke handed out is
// what a new clone of the template would be. Owned by the drawer; pointers it hands out are good for the
// current frame only.
class StrokePool {
 public:
  // Clones `strokes` strokes under `parent`, switched off, each ready for `points` points in `color`.
  void Preload(SceneObject& lineTemplate, Transform& parent, int strokes, int points, const Gradient& color);
  // Clones more, after strokes were destroyed, until `strokes` are ready.
  void TopUp(int strokes);
  // A ready stroke, switched on, the oldest clone first; a new clone when none is ready.
  LinesGame* Take();
  // A stroke that never became a body (a tap) is made ready again and is the next one taken; any other is
  // destroyed.
  void Give(LinesGame& line);
  int ReadyCount() const;

 private:
  LinesGame* Clone();

  Ref<SceneObject> template_;
  Ref<SceneObject> parent_;
  int points_ = 0;
  Gradient color_;
  std::vector<Ref<LinesGame>> ready_;  // the next to take at the back
};

}  // namespace ink
