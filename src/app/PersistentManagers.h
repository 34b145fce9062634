#pragma once

#include <filesystem>
#include <string>

namespace ink {

class LevelLibrary;

// The long-lived managers of the game (settings, level flow, user record, sound, analytics, popups, ads),
// each on an object that survives scene loads. Made once, by the first scene.
class PersistentManagers {
 public:
  // Empty on success, else the first data file problem as "file: field: problem". The level list and the sound
  // list are read from contentDir (the bundled data folder unless a test gives a copy); the tuning list is taken
  // from the level files of `levels`, which were read from the same folder.
  static std::string Create(const LevelLibrary& levels, const std::filesystem::path& contentDir = INK_DATA_DIR);
};

}  // namespace ink
