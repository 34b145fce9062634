/*
 * Checks a level data file and hands out typed values, stopping at the first recorded error. Open
 * has to succeed first; BeginRow then picks the row that the Read methods look into through
 * Member. Problems go through Fail, which keeps only the first message, so a caller may chain
 * reads and look at Error once at the end.
 */
#include "progress/DataFileReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/json/JsonInput.h"
#include "progress/LevelDataLimits.h"

namespace ink {

namespace {

constexpr std::string_view rowsField = "rows";

// The parser names line and column; its "[json.exception...]" prefix says nothing to whoever edits the file.
std::string DescribeParseError(const std::string& what) {
  std::string message = what;
  if (message.rfind("[json.exception.", 0) == 0) {
    const size_t close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  return message;
}

std::string RangeProblem(int min, int max) {
  // The largest int stands for no upper limit, so a minimum of 1 reads "1 or more".
  if (max == std::numeric_limits<int>::max()) return "expected a whole number, " + std::to_string(min) + " or more";
  return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

DataFileReader::DataFileReader(const std::filesystem::path& path) : path_(path), file_(path.string()) {}

bool DataFileReader::Open() {
  std::string text;
  if (std::string problem = JsonInput::ReadFile(path_, LevelDataLimits::maxFileBytes, text); !problem.empty())
    return Fail("", problem);
  if (std::string problem = JsonInput::CheckDepth(text); !problem.empty()) return Fail("", problem);
  try {
    root_ = Json::parse(text);
  } catch (const Json::exception& e) {
    return Fail("", DescribeParseError(e.what()));
  }
  if (!root_.is_object()) return Fail("", "expected a JSON object");
  auto rows = root_.find(rowsField);
  if (rows == root_.end()) return Fail(std::string(rowsField), "missing");
  if (!rows->is_array()) return Fail(std::string(rowsField), "expected an array");
  // Points into root_, as row_ does later, so root_ must not change from here on.
  rows_ = &*rows;
  return true;
}

size_t DataFileReader::RowCount() const { return rows_ ? rows_->size() : 0; }

bool DataFileReader::BeginRow(size_t index, std::initializer_list<std::string_view> fields) {
  // An index past the end answers false without recording an error.
  if (!error_.empty() || !rows_ || index >= rows_->size()) return false;
  row_ = &(*rows_)[index];
  rowPath_ = std::string(rowsField) + "[" + std::to_string(index) + "]";
  if (!row_->is_object()) return Fail(rowPath_, "expected an object");
  for (const auto& item : row_->items())
    if (std::find(fields.begin(), fields.end(), item.key()) == fields.end())
      return Fail(rowPath_ + "." + item.key(), "unknown field");
  return true;
}

const DataFileReader::Json* DataFileReader::Member(std::string_view field) {
  // Also covers a read before the first BeginRow, which answers null and records nothing.
  if (!error_.empty() || !row_) return nullptr;
  auto it = row_->find(field);
  if (it == row_->end()) {
    FailField(field, "missing");
    return nullptr;
  }
  return &*it;
}

bool DataFileReader::ReadInt(std::string_view field, int min, int max, int& out) {
  const Json* value = Member(field);
  if (!value) return false;
  // Refuses 3.0 too, since the parser stores it as floating point.
  if (!value->is_number_integer()) return FailField(field, "expected a whole number");
  // Non-negative numbers arrive unsigned and may exceed any signed type; compare each in its own kind.
  bool inRange = false;
  int64_t number = 0;
  if (value->is_number_unsigned()) {
    const uint64_t u = value->get<uint64_t>();
    // The upper bound is tested first, so the cast to int64_t sees only values that fit an int.
    // With a maximum of 5, 3000000000 stops at the second test. A negative maximum has to fail
    // before its own cast, which would make it a huge unsigned number.
    inRange = max >= 0 && u <= static_cast<uint64_t>(max) && static_cast<int64_t>(u) >= min;
    number = inRange ? static_cast<int64_t>(u) : 0;
  } else {
    number = value->get<int64_t>();
    inRange = number >= min && number <= max;
  }
  if (!inRange) return FailField(field, RangeProblem(min, max));
  // Nothing is lost in narrowing, as both bounds are ints; out keeps its old value on every
  // failure.
  out = static_cast<int>(number);
  return true;
}

bool DataFileReader::ReadBool(std::string_view field, bool& out) {
  const Json* value = Member(field);
  if (!value) return false;
  if (!value->is_boolean()) return FailField(field, "expected true or false");
  out = value->get<bool>();
  return true;
}

bool DataFileReader::ReadText(std::string_view field, bool allowEmpty, std::string& out) {
  const Json* value = Member(field);
  if (!value) return false;
  if (!value->is_string()) return FailField(field, "expected a string");
  const auto& text = value->get_ref<const std::string&>();
  if (!allowEmpty && text.empty()) return FailField(field, "expected a non-empty string");
  out = text;
  return true;
}

bool DataFileReader::FailField(std::string_view field, const std::string& problem) {
  // An empty field name blames the whole row: "rows[2]" instead of "rows[2].name".
  return Fail(field.empty() ? rowPath_ : rowPath_ + "." + std::string(field), problem);
}

bool DataFileReader::FailRows(const std::string& problem) { return Fail(std::string(rowsField), problem); }

bool DataFileReader::Fail(const std::string& where, const std::string& problem) {
  // Later problems are dropped, so the message names the first cause; an empty place leaves just
  // file and problem.
  if (error_.empty()) error_ = where.empty() ? file_ + ": " + problem : file_ + ": " + where + ": " + problem;
  return false;
}

}  // namespace ink
