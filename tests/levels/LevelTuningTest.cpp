#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "levels/LevelFileLoader.h"
#include "progress/LevelDetailAssetData.h"

namespace ink {
namespace {

// The play takes its limits from the tuning list, the loader checks the hint against the level file's own tuning:
// the two must be one and the same, or a level could ship a hint proven under limits it is not played with.
TEST(LevelTuning, EveryLevelFileHoldsItsRowOfTheTuningList) {
  LevelDetailAssetData tuning;
  ASSERT_EQ(tuning.LoadFromFile(std::filesystem::path(INK_DATA_DIR) / "levels" / "tuning.json", 100), "");
  for (const LevelDetailData& row : tuning.levelDetailDataModel.levelDetailDatas) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    const LevelFileLoader::Result file = LevelFileLoader::Load(LevelFileLoader::PathFor(row.level));
    ASSERT_TRUE(file.ok) << file.error;
    const LevelFile::Tuning& t = file.level.tuning;
    EXPECT_EQ(t.countEnemyEachHold, row.countEnemyEachHold);
    EXPECT_EQ(t.countDrawLineMax, row.countDrawLineMax);
    EXPECT_EQ(t.countDrawPointsMax, row.countDrawPointsMax);
    EXPECT_EQ(t.max3Star, row.max3Star);
    EXPECT_EQ(t.max2Star, row.max2Star);
  }
}

}  // namespace
}  // namespace ink
