#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ink {

// Numbers and pieces read out of text that may hold anything: stored values, remote values, file names,
// command-line values, the libraries' reports. Each answers empty rather than guess.
class TextParse {
 public:
  // Without the white space (space, tab, line feed, vertical tab, form feed, carriage return) at either end.
  static std::string_view Trim(std::string_view text);

  // Optional white space, an optional sign, decimal digits, optional white space, within 32 bits; else empty.
  static std::optional<int> WholeNumber(std::string_view text);

  // Decimal digits and nothing else (no sign, no white space), within 64 bits; else empty. For counts and fixed
  // fields, where a sign or a space is a mistake rather than a way of writing the number.
  static std::optional<uint64_t> Digits(std::string_view text);

  // The pieces between every `separator`, empty ones kept: "a//b/" gives "a", "", "b", "" and "" gives "".
  static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace ink
