#pragma once

#include "levels/LevelLibrary.h"

namespace ink::test {

// The level files of the data folder, read once per test run: fixtures whose managers need the game's tuning list
// but play a level of their own would otherwise read a hundred files each.
class ShippedLevels {
 public:
  static const LevelLibrary& Library();
};

}  // namespace ink::test
