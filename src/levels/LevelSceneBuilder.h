#pragma once

#include "levels/LevelFile.h"

namespace ink {

class GameDrawController;

// Turns a level file into the level's scene: camera, backdrop, ground and water, dogs, hives and props, the
// line drawer with its stroke template, the bee and death-effect pools, the navigation surface, the level
// controller with its HUD and its links to the popups. Runs inside a scene load.
class LevelSceneBuilder {
 public:
  static GameDrawController* Build(const LevelFile& level);
};

}  // namespace ink
