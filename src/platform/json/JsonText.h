#pragma once

#include <string>
#include <string_view>

namespace ink {

// JSON text written straight into a caller's buffer, for records printed often enough that building the JSON
// library's tree of allocated nodes for each would be the cost (the analytics log's lines). The bytes are the
// ones the library prints with dump(-1) and error_handler_t::replace: UTF-8 kept as it is, the escapes it
// uses, a replacement character for each invalid sequence it would replace, numbers in its shortest form.
class JsonText {
 public:
  // `text` as a JSON string, quotes included.
  static void AppendString(std::string& out, std::string_view text);
  // A number as the library prints a double: the shortest text that reads back the same, "null" for NaN and the
  // infinities.
  static void AppendNumber(std::string& out, double value);
};

}  // namespace ink
