#pragma once

#include <filesystem>
#include <string>

#include "progress/LevelData.h"
#include "progress/LevelDataModel.h"

namespace ink {

// The level list as loaded at start-up, with the stored progress overlaid. Rows are changed in place and never
// added or removed while the game runs.
class LevelAssetData {
 public:
  LevelDataModel levelDataModel;

  // Replaces the rows with those of a level list file. The file must hold levels 1, 2, 3 ... in order without
  // gaps, at least up to the last level of the default progress record. On failure the rows stay as they were
  // and the answer is the line "<file>: <field>: <problem>"; on success it is empty.
  [[nodiscard]] std::string LoadFromFile(const std::filesystem::path& path);

  // The first row with this level number, or nullptr.
  LevelData* GetLevelDataFromModel(int level);
  const LevelData* GetLevelDataFromModel(int level) const;

  // Overlays the stored progress record (the default record when none is stored) onto the rows.
  void GetLevelDataFromPlayerPref();
  // Stores every row's progress; the store persists it on its own, no explicit save.
  void SaveNewLevelDataIntoPlayerPref();

 private:
  // The record's text, written again at every save into the room it already has (the save comes in the frame
  // that decides a level).
  std::string recordText_;
};

}  // namespace ink
