#include "progress/ProgressRecord.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>

#include "platform/engine/Log.h"

namespace ink {

namespace {

constexpr char entrySeparator = '/';
constexpr char fieldSeparator = '_';
constexpr std::string_view trueText = "True";
constexpr std::string_view falseText = "False";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits at every separator; empty pieces stay, so "a//b/" gives "a", "", "b", "".
template <class Visit>
void ForEachPiece(std::string_view text, char separator, Visit&& visit) {
  for (;;) {
    const size_t at = text.find(separator);
    visit(text.substr(0, at));
    if (at == std::string_view::npos) return;
    text.remove_prefix(at + 1);
  }
}

// A decimal integer with optional surrounding spaces and one leading sign; anything else, overflow included, is
// no number.
std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;  // from_chars would take "+-5"
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::optional<bool> ParseFlag(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, trueText)) return true;
  if (EqualsIgnoringCase(text, falseText)) return false;
  return std::nullopt;
}

std::string_view FlagText(bool flag) { return flag ? trueText : falseText; }

}  // namespace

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
  value.reserve(rows.size() * 16);
  for (size_t i = 0; i < rows.size(); ++i) {
    const LevelData& row = rows[i];
    if (i > 0) value += entrySeparator;
    value += std::to_string(row.level);
    value += fieldSeparator;
    value += FlagText(row.isDoneGame);
    value += fieldSeparator;
    value += std::to_string(row.starCollect);
    value += fieldSeparator;
    value += FlagText(row.isUnlock);
  }
  return value;
}

void ProgressRecord::Apply(std::string_view value, LevelDataModel& model) {
  ForEachPiece(value, entrySeparator, [&model](std::string_view piece) {
    if (!ApplyEntry(piece, model)) Log::Error("Invalid data format: " + std::string(piece));
  });
}

bool ProgressRecord::ApplyEntry(std::string_view piece, LevelDataModel& model) {
  std::array<std::string_view, 4> fields;
  size_t count = 0;
  ForEachPiece(piece, fieldSeparator, [&](std::string_view field) {
    if (count < fields.size()) fields[count] = field;
    ++count;
  });
  if (count != fields.size()) return false;

  // Every field is checked before any is applied, so a bad piece leaves its row exactly as it was.
  const std::optional<int> level = ParseInt(fields[0]);
  const std::optional<bool> done = ParseFlag(fields[1]);
  const std::optional<int> stars = ParseInt(fields[2]);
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
