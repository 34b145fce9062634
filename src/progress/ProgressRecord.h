#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progress/LevelData.h"
#include "progress/LevelDataModel.h"

namespace ink {

// The stored progress record: entries "level_done_stars_unlocked" joined by "/", e.g. "1_True_3_True/2_False_0_True".
// Numbers are plain decimals, flags "True" or "False". Write and Apply are exact inverses for every list Write
// produces; Apply never fails the caller, it skips what it cannot use with one error line per piece.
class ProgressRecord {
 public:
  // The record before anything is played covers levels 1 to this number.
  static constexpr int defaultLevelCount = 100;

  // Level 1 unlocked, every other level locked, nothing done, no stars.
  static std::string DefaultValue();

  // One entry per row, in list order; the empty string for no rows.
  static std::string Write(const std::vector<LevelData>& rows);
  // The same into `out` (cleared first), which keeps its room from one write to the next.
  static void Write(const std::vector<LevelData>& rows, std::string& out);
  // Room enough for one entry of a row read from a level list and the store (a level number of up to ten digits).
  static constexpr size_t entryRoom = 32;

  // Overlays the progress fields of the rows the entries name; later entries win, unnamed rows keep theirs.
  static void Apply(std::string_view value, LevelDataModel& model);

 private:
  // False when the piece is not four fields that parse and name an existing row; nothing is changed then.
  static bool ApplyEntry(std::string_view piece, LevelDataModel& model);
};

}  // namespace ink
