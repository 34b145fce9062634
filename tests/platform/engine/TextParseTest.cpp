/*
 * Pins down which strings the parsing helpers accept, with tables of input and expected result.
 * WholeNumber allows a sign and surrounding white space while Digits takes digits alone; both give
 * an empty optional instead of a partial or clamped number.
 */
#include "platform/engine/TextParse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ink::test {
namespace {

TEST(TextParse, WholeNumbers) {
  // The limits of a 32-bit int parse, and one step beyond either gives no value. Leading zeros
  // stay decimal.
  const std::vector<std::pair<const char*, std::optional<int>>> cases{
      {"42", 42},        {" -7 ", -7},        {"+3", 3},           {"\t12\n", 12},         {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()}, {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt}, {"", std::nullopt},
      {" ", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt}, {"1 2", std::nullopt},
      {"3.0", std::nullopt}, {"0x10", std::nullopt}, {"true", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(TextParse::WholeNumber(text), expected) << "'" << text << "'";
}

TEST(TextParse, DigitsTakeNoSignNoSpaceAndNothingPast64Bits) {
  // The largest value here is 2^64 - 1; one more must be refused, not wrap to 0.
  const std::vector<std::pair<const char*, std::optional<uint64_t>>> cases{
      {"0", 0},          {"0042", 42},       {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
      {"18446744073709551616", std::nullopt}, {"", std::nullopt},  {"+1", std::nullopt},
      {"-1", std::nullopt}, {" 1", std::nullopt}, {"1\n", std::nullopt}, {"1e3", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(TextParse::Digits(text), expected) << "'" << text << "'";
}

TEST(TextParse, TrimAndSplit) {
  EXPECT_EQ(TextParse::Trim(" \t\v\f\r\n a b \n"), "a b");
  EXPECT_EQ(TextParse::Trim(" \t "), "");
  // Each separator adds a piece, even an empty one: "a//b/" has three and gives four pieces.
  const std::vector<std::pair<const char*, std::vector<std::string_view>>> cases{
      {"a/b", {"a", "b"}}, {"a//b/", {"a", "", "b", ""}}, {"", {""}}, {"/", {"", ""}}, {"ab", {"ab"}}};
  for (const auto& [text, pieces] : cases) EXPECT_EQ(TextParse::Split(text, '/'), pieces) << "'" << text << "'";
}

}  // namespace
}  // namespace ink::test
