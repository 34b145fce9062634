#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ink {

// Reads one of the level data files, a JSON object {"rows": [{...}, ...]}, field by field. The first problem
// found, in file order, is kept as one line "<file>: <field path>: <problem>", e.g.
// "data/levels/level_list.json: rows[3].isUnlock: expected true or false"; every call after it answers false.
// Nothing throws: the app prints the line and exits instead of running on broken data.
class DataFileReader {
 public:
  explicit DataFileReader(const std::filesystem::path& path);

  // Reads and parses the file and finds its rows. A file larger than LevelDataLimits::maxFileBytes, or nested
  // deeper than JsonInput::maxDepth, is refused before it is parsed.
  bool Open();
  size_t RowCount() const;

  // Moves to row `index` (0-based, as the error lines count); false when it is not an object or holds a field
  // not in `fields`, which would most likely be a misspelt one.
  bool BeginRow(size_t index, std::initializer_list<std::string_view> fields);

  // Fields of the current row; false when missing, of another kind, or outside [min, max].
  bool ReadInt(std::string_view field, int min, int max, int& out);
  bool ReadBool(std::string_view field, bool& out);
  bool ReadText(std::string_view field, bool allowEmpty, std::string& out);

  // Records a problem with a field of the current row, or with the rows as a whole; always answers false.
  bool FailField(std::string_view field, const std::string& problem);
  bool FailRows(const std::string& problem);

  const std::string& Error() const { return error_; }

 private:
  using Json = nlohmann::ordered_json;

  bool Fail(const std::string& where, const std::string& problem);
  const Json* Member(std::string_view field);

  std::filesystem::path path_;
  std::string file_;
  Json root_;
  const Json* rows_ = nullptr;
  const Json* row_ = nullptr;
  std::string rowPath_;
  std::string error_;
};

}  // namespace ink
