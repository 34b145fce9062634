#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

// Reads one JSON file from outside the program and keeps the first problem found as one line
// "<file>: <field path>: <problem>", or "<file>: <problem>" for the file as a whole, e.g.
// "data/levels/level_7.json: dogs[0].x: missing". What follows a first problem is often only its echo, so every
// later one is dropped. The formats built on it keep only what their members mean; nothing here throws.
class JsonReader {
 public:
  // Members stay in file order, so the first problem reported is the first one in the file.
  using Json = nlohmann::ordered_json;

  // How a format's text is parsed, and how a syntax error is told.
  struct Syntax {
    bool allowComments = false;
    // The parser's "; last read: ..." excerpt quotes the file; a file that holds keys leaves it out.
    bool quoteExcerpt = true;
    std::string_view problemPrefix;  // before the parser's own words, e.g. "not valid JSON: "
  };

  explicit JsonReader(std::string file);

  // The guards of JsonInput, then the parser; false with the problem kept when either refuses the text.
  // Load reads the file at `path`, refusing one of more than `maxBytes` unread.
  bool Load(const std::filesystem::path& path, size_t maxBytes, const Syntax& syntax);
  bool Parse(std::string_view text, const Syntax& syntax);
  const Json& Root() const { return root_; }

  // Keeps `problem` at `path` unless a problem is kept already; always answers false.
  bool Fail(std::string_view path, std::string_view problem);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // The checks every format shares; each keeps its problem at `path` and answers false.
  bool ExpectObject(const Json& value, std::string_view path);  // "expected an object"
  // Every member of `object` is one of `known`; the first that is not is kept as "<path>.<key>: <problem>".
  bool ExpectKnownMembers(const Json& object, std::string_view path, std::initializer_list<std::string_view> known,
                          std::string_view problem);
  // The member `key` of `object`, or nullptr with "<path>.<key>: missing".
  const Json* Require(const Json& object, std::string_view path, std::string_view key);
  bool ReadBool(const Json& value, std::string_view path, bool& out);           // "expected true or false"
  bool ReadString(const Json& value, std::string_view path, std::string& out);  // "expected a string"

  // The whole number `value` holds when it lies from `min` to `max`, else empty (a fraction or another kind
  // included). Numbers past the signed range arrive unsigned, so each kind is compared in its own.
  static std::optional<int64_t> WholeWithin(const Json& value, int64_t min, int64_t max);

  // "<file>: <path>: <problem>", or "<file>: <problem>" for an empty path: for problems found across files.
  static std::string Located(std::string_view file, std::string_view path, std::string_view problem);
  static std::string Member(std::string_view path, std::string_view key);  // "path.key", or "key" at the top
  static std::string Element(std::string_view path, size_t index);         // "path[index]"

 private:
  std::string file_;
  Json root_;
  std::string error_;
};

}  // namespace ink
