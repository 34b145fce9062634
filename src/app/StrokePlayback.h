#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

class Engine;

// Plays recorded strokes into the pointer as a finger would draw them: press on the first point, one point per
// frame, release after the last, and a frame's pause between strokes; a stroke without points is skipped. Call
// BeforeFrame before each frame.
class StrokePlayback {
 public:
  explicit StrokePlayback(std::vector<std::vector<Vec2>> strokes, int waitFrames = 2);
  void BeforeFrame(Engine& engine);
  bool Done() const { return stroke_ >= strokes_.size(); }

 private:
  std::vector<std::vector<Vec2>> strokes_;
  int wait_;
  size_t stroke_ = 0;
  size_t point_ = 0;
  bool down_ = false;
};

}  // namespace ink
