#include "levels/LevelLibrary.h"

#include "levels/LevelFileLoader.h"
#include "levels/LevelSceneBuilder.h"
#include "platform/engine/SceneManager.h"

namespace ink {

std::string LevelLibrary::Load(const std::filesystem::path& folder) {
  levels_.clear();
  for (int n = 1;; ++n) {
    const std::filesystem::path file = folder / ("level_" + std::to_string(n) + ".json");
    if (!std::filesystem::exists(file)) break;
    LevelFileLoader::Result result = LevelFileLoader::Load(file);
    if (!result.ok) return result.error;
    if (result.level.level != n) return file.string() + ": level: expected " + std::to_string(n) + ", as the file name says";
    levels_.emplace(n, std::move(result.level));
  }
  if (levels_.empty()) return (folder / "level_1.json").string() + ": cannot be read";
  return {};
}

const LevelFile* LevelLibrary::Find(int level) const {
  auto it = levels_.find(level);
  return it == levels_.end() ? nullptr : &it->second;
}

void LevelLibrary::RegisterScenes(SceneManager& scenes) const {
  for (const auto& [number, file] : levels_) {
    const LevelFile* level = &file;
    scenes.Register(SceneName(number), [level] { LevelSceneBuilder::Build(*level); });
  }
}

}  // namespace ink
