#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ink {

// Guards for JSON text that comes from outside the program (files, stored values, server answers) on its way to
// the JSON library. The library copies, compares and prints nested arrays and objects by recursion, one stack
// frame per level, so a small text nested a hundred thousand deep ends the process; every reader of outside JSON
// asks CheckDepth first, before anything parses. Files are read whole, so each reader also caps their size.
class JsonInput {
 public:
  // Far deeper than any file or answer the game knows (they nest four levels at most), far shallower than what
  // costs a noticeable share of the stack.
  static constexpr int maxDepth = 64;

  // Empty when `text` nests arrays and objects at most maxDepth deep, else the problem, saying where the limit
  // was passed: "nested deeper than 64 levels at line L, column C". Brackets inside strings and comments do not
  // count; counting them too where the parser would stop earlier only refuses input the parser refuses anyway.
  static std::string CheckDepth(std::string_view text);

  // Reads the whole regular file at `path` into `text` unless it holds more than `maxBytes`. Empty on success,
  // else the problem: "no such file", "not a regular file", "cannot be read" or "larger than N bytes".
  static std::string ReadFile(const std::filesystem::path& path, size_t maxBytes, std::string& text);

  // A number as the readers' messages show it ("1", "0.5", "-17.8", "3000"): six significant digits.
  static std::string NumberText(double value);
};

}  // namespace ink
