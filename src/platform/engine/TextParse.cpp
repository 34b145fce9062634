/*
 * Reads numbers and pieces from text without depending on the locale. WholeNumber trims, takes off
 * the sign and leaves the rest to Digits, whose 64-bit result can be tested against the 32-bit
 * limits without overflow. Trim and Split return views into the caller's text, valid only while
 * that text lives.
 */
#include "platform/engine/TextParse.h"

#include <charconv>
#include <system_error>

namespace ink {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view TextParse::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> TextParse::WholeNumber(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::optional<uint64_t> magnitude = Digits(text);
  constexpr uint64_t smallest = uint64_t{1} << 31;  // the magnitude of the smallest int
  // 2147483648 passes only with a minus sign, as the smallest int; it is negated in 64 bits
  // because its magnitude does not fit an int.
  if (!magnitude || *magnitude > smallest || (!negative && *magnitude == smallest)) return std::nullopt;
  return negative ? static_cast<int>(-static_cast<int64_t>(*magnitude)) : static_cast<int>(*magnitude);
}

std::optional<uint64_t> TextParse::Digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (!IsDigit(c)) return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;  // past 64 bits
  return value;
}

std::vector<std::string_view> TextParse::Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const size_t at = text.find(separator);
    // When no separator is left, `at` is npos and substr takes the whole rest, so the last piece
    // is added even if empty.
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

}  // namespace ink
