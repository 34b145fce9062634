#pragma once

#include <filesystem>
#include <string>

namespace ink {

class SoundManager;

// Reads the sound list, data/sounds/sound_list.json: {"rows": [{"name": "GameSound01", "list": "music",
// "file": "sounds/GameSound01.wav"}, ...]}, where "list" is "music" or "effects" and "file" is relative to the
// data directory and must exist there. The rows fill the manager's two lists in file order, so a name given
// twice plays its first row.
class SoundListLoader {
 public:
  // Empty on success, else the first problem as "file: field: problem"; the manager's lists are then untouched.
  static std::string Load(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                          SoundManager& manager);
};

}  // namespace ink
