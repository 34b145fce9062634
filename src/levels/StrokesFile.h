#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

// Recorded strokes: JSON, a list of strokes, each a list of at least one [x, y] world point.
class StrokesFile {
 public:
  struct Result {
    bool ok = false;
    std::vector<std::vector<Vec2>> strokes;
    std::string error;
  };
  static Result Load(const std::filesystem::path& file);
  static Result Parse(const std::string& text, const std::string& fileName);
  // The level decides where its strokes may lie: refuses the first point outside the rectangle from `low` to
  // `high` (world units), with a message like Parse's. A result already refused stays as it is.
  static void KeepWithin(Result& result, Vec2 low, Vec2 high, const std::string& fileName);
};

}  // namespace ink
