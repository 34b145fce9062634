/*
 * Turns level rows into the stored progress text and lays such text back over rows. Write appends
 * four fields per row; Apply splits the text into entries and hands them to ApplyEntry, which
 * finds the row by level number. Scene names and thumbnails are not part of the text, so the rows
 * must exist before Apply runs.
 */
#include "progress/ProgressRecord.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/TextParse.h"

namespace ink {

namespace {

constexpr char entrySeparator = '/';
constexpr char fieldSeparator = '_';
constexpr std::string_view trueText = "True";
constexpr std::string_view falseText = "False";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values other than EOF, which a plain
  // char can hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// An empty result, distinct from false, lets ApplyEntry reject text such as "yes" instead of
// reading it as a cleared flag.
std::optional<bool> ParseFlag(std::string_view text) {
  text = TextParse::Trim(text);
  if (EqualsIgnoringCase(text, trueText)) return true;
  if (EqualsIgnoringCase(text, falseText)) return false;
  return std::nullopt;
}

std::string_view FlagText(bool flag) { return flag ? trueText : falseText; }

}  // namespace

// The text begins 1_False_0_True/2_False_0_False and goes on to level 100.
std::string ProgressRecord::DefaultValue() {
  std::vector<LevelData> rows(defaultLevelCount);
  for (int i = 0; i < defaultLevelCount; ++i) {
    rows[static_cast<size_t>(i)].level = i + 1;
    rows[static_cast<size_t>(i)].isUnlock = i == 0;
  }
  return Write(rows);
}

std::string ProgressRecord::Write(const std::vector<LevelData>& rows) {
  std::string value;
  Write(rows, value);
  return value;
}

void ProgressRecord::Write(const std::vector<LevelData>& rows, std::string& out) {
  out.clear();
  out.reserve(rows.size() * entryRoom);
  const auto appendNumber = [&out](int number) {
    // An int takes at most 11 characters with its sign, so 16 hold every value and the conversion
    // cannot run out of room.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const LevelData& row = rows[i];
    if (i > 0) out += entrySeparator;
    appendNumber(row.level);
    out += fieldSeparator;
    out += FlagText(row.isDoneGame);
    out += fieldSeparator;
    appendNumber(row.starCollect);
    out += fieldSeparator;
    out += FlagText(row.isUnlock);
  }
}

void ProgressRecord::Apply(std::string_view value, LevelDataModel& model) {
  for (std::string_view piece : TextParse::Split(value, entrySeparator))
    if (!ApplyEntry(piece, model)) Log::Error("Invalid data format: " + std::string(piece));
}

bool ProgressRecord::ApplyEntry(std::string_view piece, LevelDataModel& model) {
  const std::vector<std::string_view> fields = TextParse::Split(piece, fieldSeparator);
  // A piece such as 12_True_3 gives three fields and is refused here, before fields[3] is read.
  if (fields.size() != 4) return false;

  // Every field is checked before any is applied, so a bad piece leaves its row exactly as it was.
  const std::optional<int> level = TextParse::WholeNumber(fields[0]);
  const std::optional<bool> done = ParseFlag(fields[1]);
  const std::optional<int> stars = TextParse::WholeNumber(fields[2]);
  const std::optional<bool> unlocked = ParseFlag(fields[3]);
  if (!level || !done || !stars || !unlocked) return false;
  LevelData* row = model.Find(*level);
  if (!row) return false;

  row->isDoneGame = *done;
  row->starCollect = *stars;
  row->isUnlock = *unlocked;
  return true;
}

}  // namespace ink
