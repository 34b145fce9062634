#pragma once

#include <filesystem>
#include <string>

#include "levels/LevelFile.h"

namespace ink {

// Reads and checks a level file. Every problem comes back as one line "<file>: <field>: <problem>".
class LevelFileLoader {
 public:
  struct Result {
    bool ok = false;
    LevelFile level;
    std::string error;
  };
  static Result Load(const std::filesystem::path& file);
  static Result Parse(const std::string& text, const std::string& fileName);
  static std::filesystem::path PathFor(int level);  // data/levels/level_<N>.json
};

}  // namespace ink
