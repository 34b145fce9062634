#pragma once

namespace ink {

// The physics layers the game defines at start. The engine numbers them in the order they are defined, so the
// game asks for them by these names.
struct PhysicsLayerNames {
  static constexpr const char* kCantDrawOver = "CantDrawOver";
  static constexpr const char* kWater = "Water";
  static constexpr const char* kBee = "Bee";
};

}  // namespace ink
