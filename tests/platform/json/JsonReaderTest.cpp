/*
 * Covers the reader's error reporting and its integer conversion. Parse fills the root that the
 * member checks then work on, and a failing step leaves a message made of file name, path and
 * problem, of which the first one stays. WholeWithin stands apart: it takes a JSON value and a
 * range and gives back a number or nothing.
 */
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ink::test {
namespace {

using Json = JsonReader::Json;

TEST(JsonReader, KeepsTheFirstProblemWithTheFileAndThePath) {
  JsonReader reader("f.json");
  ASSERT_TRUE(reader.Parse(R"({"a": {"b": [1, "x"]}, "c": 2})", {}));
  const Json& b = reader.Root().at("a").at("b");
  bool flag = false;
  // Member joins the names to a.b and Element adds the index, giving a.b[1]. That value is the
  // string "x", so reading it as a bool fails.
  EXPECT_FALSE(reader.ReadBool(b[1], JsonReader::Element(JsonReader::Member("a", "b"), 1), flag));
  // This and the next check fail too, d being absent and c not in the list, but neither may
  // replace the error already held.
  EXPECT_FALSE(reader.Require(reader.Root(), "", "d"));
  EXPECT_FALSE(reader.ExpectKnownMembers(reader.Root(), "", {"a"}, "unknown member"));
  EXPECT_EQ(reader.Error(), "f.json: a.b[1]: expected true or false");

  JsonReader whole("g.json");
  // With an empty path the message goes straight from the file name to the problem, without an
  // empty path segment.
  EXPECT_FALSE(whole.Fail("", "expected a JSON object"));
  EXPECT_EQ(whole.Error(), "g.json: expected a JSON object");
}

TEST(JsonReader, TellsASyntaxErrorAsEachFormatAsks) {
  struct Case {
    const char* text;
    JsonReader::Syntax syntax;
    std::string error;  // empty: parsed
  };
  const std::string where = "f.json: parse error at line 1, column 9: syntax error while parsing value - invalid literal";
  // The same bad text runs under three settings: the default appends the last text read, the
  // second drops it, and the third puts its own words before the parser's. The depth message
  // carries no such tail even under the default.
  const std::vector<Case> cases{
      {R"({"key": secret})", {}, where + "; last read: '\"key\": s'"},
      {R"({"key": secret})", {false, false, ""}, where},
      {R"({"key": secret})", {false, false, "not valid JSON: "},
       "f.json: not valid JSON: parse error at line 1, column 9: syntax error while parsing value - invalid literal"},
      {"// a note\n{}", {true, true, ""}, ""},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       {}, "f.json: nested deeper than 64 levels at line 1, column 65"},
  };
  for (const Case& c : cases) {
    JsonReader reader("f.json");
    EXPECT_EQ(reader.Parse(c.text, c.syntax), c.error.empty()) << c.text;
    EXPECT_EQ(reader.Error(), c.error) << c.text;
  }
}

TEST(JsonReader, WholeNumbersWithinARangeWhateverKindTheyArriveAs) {
  struct Case {
    const char* text;
    int64_t min;
    int64_t max;
    std::optional<int64_t> expected;
  };
  constexpr int64_t top = std::numeric_limits<int64_t>::max();
  // Both ends of a range belong to it: 3 passes 0 to 3 and -5 passes -5 to -1. The kind matters as
  // well as the value, so 1.0 is refused although it is whole.
  const std::vector<Case> cases{
      {"3", 0, 3, 3},
      {"4", 0, 3, std::nullopt},
      {"-1", 0, 3, std::nullopt},
      {"-5", -5, -1, -5},
      {"0", 1, 3, std::nullopt},
      {"0", -5, -1, std::nullopt},  // arrives unsigned, the range lies below it
      {"9223372036854775807", 0, top, top},
      {"18446744073709551615", 0, top, std::nullopt},  // past every signed number: must not wrap into range
      {"-9223372036854775808", std::numeric_limits<int64_t>::min(), 0, std::numeric_limits<int64_t>::min()},
      {"1.0", 0, 3, std::nullopt},
      {"\"1\"", 0, 3, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonReader::WholeWithin(Json::parse(c.text), c.min, c.max), c.expected) << c.text;
}

}  // namespace
}  // namespace ink::test
