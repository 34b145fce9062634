#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

// Recorded strokes: JSON, a list of strokes, each a list of [x, y] world points.
class StrokesFile {
 public:
  struct Result {
    bool ok = false;
    std::vector<std::vector<Vec2>> strokes;
    std::string error;
  };
  static Result Load(const std::filesystem::path& file);
  static Result Parse(const std::string& text, const std::string& fileName);
};

}  // namespace ink
