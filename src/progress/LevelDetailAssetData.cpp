#include "progress/LevelDetailAssetData.h"

#include <limits>
#include <utility>
#include <vector>

#include "progress/DataFileReader.h"
#include "progress/LevelDataLimits.h"

namespace ink {

std::string LevelDetailAssetData::LoadFromFile(const std::filesystem::path& path, int levelCount) {
  DataFileReader reader(path);
  if (!reader.Open()) return reader.Error();
  const size_t rowCount = reader.RowCount();
  if (levelCount < 0 || rowCount != static_cast<size_t>(levelCount)) {
    reader.FailRows("expected " + std::to_string(levelCount) + " rows, one per level of the level list, found " +
                    std::to_string(rowCount));
    return reader.Error();
  }

  constexpr int anyCount = std::numeric_limits<int>::max();
  std::vector<LevelDetailData> rows(rowCount);
  for (size_t i = 0; i < rowCount; ++i) {
    LevelDetailData& row = rows[i];
    const int expectedLevel = static_cast<int>(i) + 1;
    auto notAbovePoints = [&](std::string_view field, int threshold) {
      return threshold <= row.countDrawPointsMax ||
             reader.FailField(field,
                              "must not be above countDrawPointsMax (" + std::to_string(row.countDrawPointsMax) + ")");
    };
    const bool ok =
        reader.BeginRow(
            i, {"level", "countEnemyEachHold", "countDrawLineMax", "countDrawPointsMax", "max3Star", "max2Star"}) &&
        reader.ReadInt("level", 1, anyCount, row.level) &&
        (row.level == expectedLevel || reader.FailField("level", "expected " + std::to_string(expectedLevel) +
                                                                     " (one row per level, in order, without gaps)")) &&
        reader.ReadInt("countEnemyEachHold", 0, LevelDataLimits::maxEnemyEachHold, row.countEnemyEachHold) &&
        reader.ReadInt("countDrawLineMax", 1, LevelDataLimits::maxDrawLineMax, row.countDrawLineMax) &&
        reader.ReadInt("countDrawPointsMax", 1, LevelDataLimits::maxDrawPointsMax, row.countDrawPointsMax) &&
        reader.ReadInt("max3Star", 0, LevelDataLimits::maxDrawPointsMax, row.max3Star) &&
        notAbovePoints("max3Star", row.max3Star) &&
        reader.ReadInt("max2Star", 0, LevelDataLimits::maxDrawPointsMax, row.max2Star) &&
        notAbovePoints("max2Star", row.max2Star);
    if (!ok) return reader.Error();
  }
  levelDetailDataModel.levelDetailDatas = std::move(rows);
  return "";
}

const LevelDetailData* LevelDetailAssetData::GetLevelDetailDataFromModel(int level) const {
  return levelDetailDataModel.Find(level);
}

}  // namespace ink
