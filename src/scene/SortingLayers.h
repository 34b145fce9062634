#pragma once

namespace ink {

// Draw order of a level's world graphics, back to front. The UI draws above all of them.
struct SortingLayers {
  static constexpr int kBackdrop = 0;
  static constexpr int kWater = 5;
  static constexpr int kBlocks = 10;
  static constexpr int kProps = 20;
  static constexpr int kDogs = 30;
  static constexpr int kStrokes = 40;
  static constexpr int kBees = 50;
  static constexpr int kEffects = 60;
  static constexpr int kHint = 70;
};

}  // namespace ink
