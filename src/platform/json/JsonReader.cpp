/*
 * Loads JSON into root_ and offers checked access to its values. Load reads the file and hands the
 * text to Parse, which tests the nesting depth before the library sees it. Problems go through
 * Fail, which keeps the first one in error_ and answers false, so a check can return its result
 * directly. Paths are plain text built by the caller with Member and Element; they serve the
 * messages and are not used for look-up.
 */
#include "platform/json/JsonReader.h"

#include <algorithm>
#include <utility>

#include "platform/json/JsonInput.h"

namespace ink {

namespace {

// The parser names the line and the column; its "[json.exception...]" prefix says nothing to whoever edits the file.
std::string DescribeParseError(std::string message, bool quoteExcerpt) {
  if (message.rfind("[json.exception.", 0) == 0) {
    const size_t close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  if (!quoteExcerpt) {
    // Cuts from the marker to the end, so whatever the parser adds after the excerpt goes as well.
    const size_t excerpt = message.find("; last read:");
    if (excerpt != std::string::npos) message.erase(excerpt);
  }
  return message;
}

}  // namespace

JsonReader::JsonReader(std::string file) : file_(std::move(file)) {}

bool JsonReader::Load(const std::filesystem::path& path, size_t maxBytes, const Syntax& syntax) {
  std::string text;
  if (std::string problem = JsonInput::ReadFile(path, maxBytes, text); !problem.empty()) return Fail("", problem);
  return Parse(text, syntax);
}

bool JsonReader::Parse(std::string_view text, const Syntax& syntax) {
  if (std::string problem = JsonInput::CheckDepth(text); !problem.empty()) return Fail("", problem);
  try {
    // root_ is assigned only when the parse succeeds; after a syntax error it keeps its former
    // value.
    root_ = Json::parse(text, nullptr, /*allow_exceptions=*/true, syntax.allowComments);
  } catch (const Json::exception& e) {  // a syntax error, or a number too large for a double
    return Fail("", std::string(syntax.problemPrefix) + DescribeParseError(e.what(), syntax.quoteExcerpt));
  }
  return true;
}

bool JsonReader::Fail(std::string_view path, std::string_view problem) {
  // Later problems are dropped, as they are often consequences of the first.
  if (error_.empty()) error_ = Located(file_, path, problem);
  return false;
}

bool JsonReader::ExpectObject(const Json& value, std::string_view path) {
  return value.is_object() || Fail(path, "expected an object");
}

// Looks only for members that should not be there; an absent one is noticed by Require.
bool JsonReader::ExpectKnownMembers(const Json& object, std::string_view path,
                                    std::initializer_list<std::string_view> known, std::string_view problem) {
  for (const auto& item : object.items())
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) return Fail(Member(path, item.key()), problem);
  return true;
}

const JsonReader::Json* JsonReader::Require(const Json& object, std::string_view path, std::string_view key) {
  const auto it = object.find(key);
  // The pointer leads into `object` itself and lasts only as long as that value stays in place.
  if (it != object.end()) return &*it;
  Fail(Member(path, key), "missing");
  return nullptr;
}

bool JsonReader::ReadBool(const Json& value, std::string_view path, bool& out) {
  if (!value.is_boolean()) return Fail(path, "expected true or false");
  out = value.get<bool>();
  return true;
}

bool JsonReader::ReadString(const Json& value, std::string_view path, std::string& out) {
  if (!value.is_string()) return Fail(path, "expected a string");
  out = value.get_ref<const std::string&>();
  return true;
}

// Records no error: the caller words the problem, since nullopt covers both a wrong kind and a
// value out of range.
std::optional<int64_t> JsonReader::WholeWithin(const Json& value, int64_t min, int64_t max) {
  if (!value.is_number_integer()) return std::nullopt;
  // The parser stores non-negative whole numbers as unsigned. Read as signed, 18446744073709551615
  // would turn into -1 and pass a range of -5 to 5.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    // The order matters: a negative max would become huge in the unsigned cast, and the cast of
    // `number` is only exact once it is known not to exceed max.
    if (max < 0 || number > static_cast<uint64_t>(max) || static_cast<int64_t>(number) < min) return std::nullopt;
    return static_cast<int64_t>(number);
  }
  const int64_t number = value.get<int64_t>();
  if (number < min || number > max) return std::nullopt;
  return number;
}

// ("a.json", "rows[3]", "missing") gives "a.json: rows[3]: missing"; an empty path leaves the
// middle part out.
std::string JsonReader::Located(std::string_view file, std::string_view path, std::string_view problem) {
  std::string line(file);
  line += ": ";
  if (!path.empty()) {
    line += path;
    line += ": ";
  }
  line += problem;
  return line;
}

std::string JsonReader::Member(std::string_view path, std::string_view key) {
  // Members of the root have no leading dot: "rows", not ".rows".
  if (path.empty()) return std::string(key);
  std::string joined(path);
  joined += '.';
  joined += key;
  return joined;
}

std::string JsonReader::Element(std::string_view path, size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

}  // namespace ink
