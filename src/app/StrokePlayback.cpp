/*
 * Feeds recorded world-space strokes to the engine's pointer, at most one event per call. A stroke
 * of three points takes five calls: a press, two moves, a release and an idle one.
 */
#include "app/StrokePlayback.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace ink {

StrokePlayback::StrokePlayback(std::vector<std::vector<Vec2>> strokes, int waitFrames)
    : strokes_(std::move(strokes)), wait_(waitFrames) {}

void StrokePlayback::BeforeFrame(Engine& engine) {
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (Done()) return;
  Camera* camera = Camera::Main();
  // Without a camera nothing advances, so the same point is tried again on the next call.
  if (!camera) return;
  const std::vector<Vec2>& stroke = strokes_[stroke_];
  if (stroke.empty()) {
    // Nowhere to press or to release: nothing to draw.
    ++stroke_;
    return;
  }
  PointerInput& pointer = engine.Pointer();
  if (point_ < stroke.size()) {
    const Vec2 screen = camera->WorldToScreenPoint(stroke[point_]);
    if (!down_) {
      pointer.PushDown(screen);
      down_ = true;
    } else {
      pointer.PushMove(screen);
    }
    ++point_;
    return;
  }
  // point_ is past the end here, so the release repeats the last point.
  pointer.PushUp(camera->WorldToScreenPoint(stroke.back()));
  down_ = false;
  point_ = 0;
  ++stroke_;
  wait_ = 1;
}

}  // namespace ink
