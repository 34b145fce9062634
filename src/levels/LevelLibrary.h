#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "levels/LevelFile.h"

namespace ink {

class LevelDataModel;
class LevelDetailAssetData;
class SceneManager;

// Every level file of data/levels, read and checked once at start-up, and the level scenes made from them.
class LevelLibrary {
 public:
  // Reads level_1.json, level_2.json, ... up to the first number with no file. Empty on success, else the first
  // problem as "file: field: problem".
  std::string Load(const std::filesystem::path& folder);
  const LevelFile* Find(int level) const;
  int Count() const { return static_cast<int>(levels_.size()); }

  // Replaces the tuning rows with one row for each row of the level list, in its order, each from that level's
  // file. Empty on success, else "<file>: no such file" for the first level of the list that has no file; the
  // rows stay as they were then.
  std::string FillTuning(const LevelDataModel& levelList, LevelDetailAssetData& tuning) const;

  // Scene "Level<N>" for every level read; the builders read from this library, which must outlive the scenes.
  void RegisterScenes(SceneManager& scenes) const;
  static std::string SceneName(int level) { return "Level" + std::to_string(level); }

 private:
  std::filesystem::path folder_;
  std::map<int, LevelFile> levels_;
};

}  // namespace ink
