/*
 * Loads the level files on the first call and keeps them; a load error fails the test running
 * then.
 */
#include "support/ShippedLevels.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ink::test {

const LevelLibrary& ShippedLevels::Library() {
  static const LevelLibrary library = [] {
    LevelLibrary levels;
    EXPECT_EQ(levels.Load(std::filesystem::path(INK_DATA_DIR) / "levels"), "");
    return levels;
  }();
  return library;
}

}  // namespace ink::test
