/*
 * Walks a table file row by row on top of JsonReader, which owns the parsed tree and the first
 * error. Open must succeed before BeginRow can select a row, and the field readers then work on
 * that row. rows_ and row_ point into the reader's tree, and rowPath_ is the matching text for
 * error lines. Once an error is recorded, BeginRow and Field refuse to go on, so a caller may
 * chain reads and look at the error once.
 */
#include "platform/json/DataFileReader.h"

#include <limits>
#include <optional>
#include <utility>

namespace ink {

namespace {

constexpr std::string_view rowsField = "rows";

// Strict JSON; a syntax error is told in the parser's own words, the excerpt it quotes included.
constexpr JsonReader::Syntax kSyntax{};

// The largest int as max means no upper limit: (1, INT_MAX) reads "1 or more", while (1, 5) reads
// "from 1 to 5".
std::string RangeProblem(int min, int max) {
  if (max == std::numeric_limits<int>::max()) return "expected a whole number, " + std::to_string(min) + " or more";
  return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

DataFileReader::DataFileReader(const std::filesystem::path& path) : path_(path), reader_(path.string()) {}

bool DataFileReader::Open() {
  if (!reader_.Load(path_, maxFileBytes, kSyntax)) return false;
  const Json& root = reader_.Root();
  if (!root.is_object()) return reader_.Fail("", "expected a JSON object");
  const Json* rows = reader_.Require(root, "", rowsField);
  // Require has already recorded the missing member.
  if (!rows) return false;
  if (!rows->is_array()) return FailRows("expected an array");
  rows_ = rows;
  return true;
}

size_t DataFileReader::RowCount() const { return rows_ ? rows_->size() : 0; }

bool DataFileReader::BeginRow(size_t index, std::initializer_list<std::string_view> fields) {
  // An index past the end answers false without recording an error, and the previous row stays
  // current.
  if (reader_.Failed() || !rows_ || index >= rows_->size()) return false;
  row_ = &(*rows_)[index];
  rowPath_ = JsonReader::Element(rowsField, index);
  return reader_.ExpectObject(*row_, rowPath_) && reader_.ExpectKnownMembers(*row_, rowPath_, fields, "unknown field");
}

const DataFileReader::Json* DataFileReader::Field(std::string_view field) {
  if (reader_.Failed() || !row_) return nullptr;
  return reader_.Require(*row_, rowPath_, field);
}

bool DataFileReader::ReadInt(std::string_view field, int min, int max, int& out) {
  const Json* value = Field(field);
  if (!value) return false;
  // A number written as 1.0 is refused too, since the parser stores it as floating point.
  if (!value->is_number_integer()) return FailField(field, "expected a whole number");
  const std::optional<int64_t> number = JsonReader::WholeWithin(*value, min, max);
  if (!number) return FailField(field, RangeProblem(min, max));
  // Both bounds are ints, so the narrowing cannot change the value.
  out = static_cast<int>(*number);
  return true;
}

bool DataFileReader::ReadBool(std::string_view field, bool& out) {
  const Json* value = Field(field);
  return value && reader_.ReadBool(*value, JsonReader::Member(rowPath_, field), out);
}

bool DataFileReader::ReadText(std::string_view field, bool allowEmpty, std::string& out) {
  const Json* value = Field(field);
  // Read into a local first, so that `out` keeps its old value when an empty string is refused.
  std::string text;
  if (!value || !reader_.ReadString(*value, JsonReader::Member(rowPath_, field), text)) return false;
  if (!allowEmpty && text.empty()) return FailField(field, "expected a non-empty string");
  out = std::move(text);
  return true;
}

bool DataFileReader::FailField(std::string_view field, const std::string& problem) {
  // An empty field name blames the row itself, e.g. "rows[3]" instead of "rows[3].name".
  return reader_.Fail(field.empty() ? rowPath_ : JsonReader::Member(rowPath_, field), problem);
}

bool DataFileReader::FailRows(const std::string& problem) { return reader_.Fail(rowsField, problem); }

}  // namespace ink
