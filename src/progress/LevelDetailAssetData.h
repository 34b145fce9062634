#pragma once

#include <filesystem>
#include <string>

#include "progress/LevelDetailData.h"
#include "progress/LevelDetailDataModel.h"

namespace ink {

// The tuning list as loaded at start-up; it never changes while the game runs.
class LevelDetailAssetData {
 public:
  // Empty until a file is loaded.
  LevelDetailDataModel levelDetailDataModel;

  // Replaces the rows with those of a tuning file, which must hold exactly one row for each level 1 to
  // `levelCount` (the rows of the level list), in order, with star thresholds not above the ink. On failure the
  // rows stay as they were and the answer is the line "<file>: <field>: <problem>"; on success it is empty.
  [[nodiscard]] std::string LoadFromFile(const std::filesystem::path& path, int levelCount);

  // The first row with this level number, or nullptr; the level scene keeps its own defaults then.
  const LevelDetailData* GetLevelDetailDataFromModel(int level) const;
};

}  // namespace ink
