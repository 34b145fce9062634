/*
 * Reads numbered level files into a map and serves them to the rest of the game. Load comes first:
 * the lookup, the tuning rows and the scene registration all read what it put in levels_. FileOf
 * and LevelNumberOf are the two directions of one naming rule, number to file name and back, so
 * they have to change together.
 */
#include "levels/LevelLibrary.h"

#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "levels/LevelFileLoader.h"
#include "levels/LevelSceneBuilder.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TextParse.h"
#include "progress/LevelDataModel.h"
#include "progress/LevelDetailAssetData.h"

namespace ink {

namespace {

// The number N of a file named level_<N>.json, or 0.
int LevelNumberOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  constexpr std::string_view prefix = "level_", suffix = ".json";
  // The length test leaves at least one character for the number: prefix and suffix take 6 + 5 =
  // 11, so level_.json, with exactly 11, gives 0.
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Six digits at most keep the value within an int. A leading zero is refused because FileOf
  // never writes one: level_07.json is not level 7.
  if (digits.size() > 6 || digits[0] == '0') return 0;
  return static_cast<int>(TextParse::Digits(digits).value_or(0));
}

std::filesystem::path FileOf(const std::filesystem::path& folder, int level) {
  return folder / ("level_" + std::to_string(level) + ".json");
}

}  // namespace

std::string LevelLibrary::Load(const std::filesystem::path& folder) {
  levels_.clear();
  folder_ = folder;
  for (int n = 1;; ++n) {
    const std::filesystem::path file = FileOf(folder, n);
    if (!std::filesystem::exists(file)) break;
    LevelFileLoader::Result result = LevelFileLoader::Load(file);
    if (!result.ok) return result.error;
    if (result.level.level != n) return file.string() + ": level: expected " + std::to_string(n) + ", as the file name says";
    levels_.emplace(n, std::move(result.level));
  }
  // The number the loop stopped at: 4 when levels 1 to 3 were read. If level_6.json and
  // level_9.json exist, next ends as 6, whatever order the folder lists them in.
  const int missing = static_cast<int>(levels_.size()) + 1;
  if (levels_.empty()) return (folder / "level_1.json").string() + ": no such file";
  // Levels are found by counting up, so a gap would quietly drop every level after it.
  int next = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (const int n = LevelNumberOf(entry.path()); n > missing && (next == 0 || n < next)) next = n;
  if (next > 0)
    return FileOf(folder, missing).string() + ": no such file, but level_" +
           std::to_string(next) + ".json exists (levels are numbered 1, 2, 3 ... without gaps)";
  return {};
}

const LevelFile* LevelLibrary::Find(int level) const {
  auto it = levels_.find(level);
  return it == levels_.end() ? nullptr : &it->second;
}

std::string LevelLibrary::FillTuning(const LevelDataModel& levelList, LevelDetailAssetData& tuning) const {
  // Built aside and moved in at the end, so that an early return leaves tuning untouched.
  std::vector<LevelDetailData> rows;
  rows.reserve(levelList.levelDatas.size());
  for (const LevelData& listed : levelList.levelDatas) {
    const LevelFile* file = Find(listed.level);
    if (!file) return FileOf(folder_, listed.level).string() + ": no such file";
    const LevelFile::Tuning& t = file->tuning;
    rows.push_back({listed.level, t.countEnemyEachHold, t.countDrawLineMax, t.countDrawPointsMax, t.max3Star, t.max2Star});
  }
  tuning.levelDetailDataModel.levelDetailDatas = std::move(rows);
  return {};
}

void LevelLibrary::RegisterScenes(SceneManager& scenes) const {
  for (const auto& [number, file] : levels_) {
    // The scene is built later through this pointer. Map entries keep their address, but Load
    // clears them, so it must not run again while these scenes are registered.
    const LevelFile* level = &file;
    scenes.Register(SceneName(number), [level] { LevelSceneBuilder::Build(*level); });
  }
}

}  // namespace ink
