#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

class Engine;

// Plays one level headless with recorded strokes until the countdown decides it.
class LevelSimulation {
 public:
  struct Outcome {
    bool decided = false;  // false: drawing never ended, or the countdown ran past its time
    bool win = false;
    int stars = 0;
  };
  // The level's scene must be registered. `afterFrame` runs after every frame with the game time since the
  // level loaded; returning false stops the run there.
  static Outcome Run(Engine& engine, int level, std::vector<std::vector<Vec2>> strokes,
                     const std::function<bool(double)>& afterFrame = {});
};

}  // namespace ink
