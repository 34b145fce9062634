#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/json/JsonReader.h"

namespace ink {

// Reads one of the data files that are tables, a JSON object {"rows": [{...}, ...]}, field by field. The first
// problem found, in file order, is kept as one line "<file>: <field path>: <problem>", e.g.
// "data/levels/level_list.json: rows[3].isUnlock: expected true or false"; every call after it answers false.
// Nothing throws: the app prints the line and exits instead of running on broken data.
class DataFileReader {
 public:
  // The game's data files, the tables and the level files, are some kilobytes each; one far larger is refused
  // before it is read.
  static constexpr size_t maxFileBytes = 1024 * 1024;

  explicit DataFileReader(const std::filesystem::path& path);

  // Reads and parses the file and finds its rows. A file larger than maxFileBytes, or nested deeper than
  // JsonInput::maxDepth, is refused before it is parsed.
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

  const std::string& Error() const { return reader_.Error(); }

 private:
  using Json = JsonReader::Json;

  const Json* Field(std::string_view field);

  std::filesystem::path path_;
  JsonReader reader_;
  const Json* rows_ = nullptr;
  const Json* row_ = nullptr;
  std::string rowPath_;
};

}  // namespace ink
