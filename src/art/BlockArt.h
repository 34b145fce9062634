#pragma once

#include <string>

#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;

// Static platforms and walls: "grass" (soil with a grass top), "stone" (laid blocks) and "wood" (nailed planks).
// They are painted from flat shapes laid out for the block's own size, so a sliver of 0.4 and a floor of 10 units
// show the same grain, into one picture per look and size that the block shows as a single sprite.
class BlockArt {
 public:
  // Any other look draws grass, with a warning.
  static void Build(SceneObject& block, Vec2 size, const std::string& look);
  // Starts rasterising the block's pictures, for a scene that will be built after a wait.
  static void Prebake(Vec2 size, const std::string& look);
};

}  // namespace ink
