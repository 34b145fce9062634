/*
 * Loads the level list and moves progress between its rows and the key-value store. LoadFromFile
 * has to run first, since the stored record can only be laid over rows that exist. After that,
 * GetLevelDataFromPlayerPref overlays the record, callers change rows through the pointers the
 * lookups return, and SaveNewLevelDataIntoPlayerPref turns the rows back into one string.
 */
#include "progress/LevelAssetData.h"

#include <limits>
#include <utility>
#include <vector>

#include "platform/json/DataFileReader.h"
#include "platform/store/KeyValueStore.h"
#include "progress/ProgressRecord.h"
#include "settings/StoredKeys.h"

namespace ink {

namespace {

constexpr int maxStars = 3;

}  // namespace

std::string LevelAssetData::LoadFromFile(const std::filesystem::path& path) {
  DataFileReader reader(path);
  if (!reader.Open()) return reader.Error();
  // The default progress record names levels 1 to 100; a shorter list would drop part of every save.
  const size_t rowCount = reader.RowCount();
  if (rowCount < static_cast<size_t>(ProgressRecord::defaultLevelCount)) {
    reader.FailRows("expected at least " + std::to_string(ProgressRecord::defaultLevelCount) + " rows (levels 1 to " +
                    std::to_string(ProgressRecord::defaultLevelCount) + "), found " + std::to_string(rowCount));
    return reader.Error();
  }

  constexpr int anyCount = std::numeric_limits<int>::max();
  std::vector<LevelData> rows(rowCount);
  for (size_t i = 0; i < rowCount; ++i) {
    LevelData& row = rows[i];
    const int expectedLevel = static_cast<int>(i) + 1;
    // The chain stops at the first check that fails, so the error returned is about that field.
    // The order test comes right after the level is read: the third row, i = 2, must hold 3, and a
    // 4 there goes to FailField.
    const bool ok =
        reader.BeginRow(i, {"level", "isDoneGame", "nameScene", "starCollect", "isUnlock", "spriteLevel"}) &&
        reader.ReadInt("level", 1, anyCount, row.level) &&
        (row.level == expectedLevel ||
         reader.FailField("level", "expected " + std::to_string(expectedLevel) +
                                       " (levels run 1, 2, 3 ... in order, without gaps)")) &&
        reader.ReadBool("isDoneGame", row.isDoneGame) && reader.ReadText("nameScene", false, row.nameScene) &&
        reader.ReadInt("starCollect", 0, maxStars, row.starCollect) && reader.ReadBool("isUnlock", row.isUnlock) &&
        reader.ReadText("spriteLevel", true, row.spriteLevel);
    if (!ok) return reader.Error();
  }
  // Pointers handed out by the lookups before this point no longer refer to rows of the list.
  levelDataModel.levelDatas = std::move(rows);
  // 100 rows reserve room for 3200 characters.
  recordText_.reserve(levelDataModel.levelDatas.size() * ProgressRecord::entryRoom);
  return "";
}

LevelData* LevelAssetData::GetLevelDataFromModel(int level) { return levelDataModel.Find(level); }

const LevelData* LevelAssetData::GetLevelDataFromModel(int level) const { return levelDataModel.Find(level); }

void LevelAssetData::GetLevelDataFromPlayerPref() {
  const std::string value = KeyValueStore::GetString(StoredKeys::progressRecord, ProgressRecord::DefaultValue());
  ProgressRecord::Apply(value, levelDataModel);
}

void LevelAssetData::SaveNewLevelDataIntoPlayerPref() {
  ProgressRecord::Write(levelDataModel.levelDatas, recordText_);
  KeyValueStore::SetString(StoredKeys::progressRecord, recordText_);
}

}  // namespace ink
