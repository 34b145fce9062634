/*
 * Pins down the two checks made on JSON text before it is parsed: a bracket depth limit of 64 and
 * a size limit on reading files. Both report a problem as a message and success as an empty
 * string. The depth cases run over text built in memory, the file cases over a scratch directory
 * that lives as long as the fixture.
 */
#include "platform/json/JsonInput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ink::test {
namespace {

namespace fs = std::filesystem;

std::string Open(size_t n) { return std::string(n, '['); }
std::string Close(size_t n) { return std::string(n, ']'); }

TEST(JsonInput, DepthCountsTheBracketsTheParserWouldNest) {
  struct Case {
    const char* name;
    std::string text;
    std::string problem;  // empty: within the limit
  };
  const std::string past = "nested deeper than 64 levels at line 1, column ";
  // Each expected column is that of the 65th open bracket. In ObjectsPast the prefix is 12
  // characters long and opens two objects, so the 63rd square bracket is the one too many, at
  // column 12 + 63 = 75.
  const std::vector<Case> cases{
      {"AtTheLimit", Open(64) + Close(64), ""},
      {"OnePast", Open(65) + Close(65), past + "65"},
      {"ObjectsCountAlike", R"({"a": {"a": )" + Open(62) + Close(62) + "}}", ""},
      {"ObjectsPast", R"({"a": {"a": )" + Open(63) + Close(63) + "}}", past + "75"},
      {"SiblingsDoNotAddUp", "[" + Open(63) + Close(63) + "," + Open(63) + Close(63) + "]", ""},
      {"BracketsInAStringDoNotCount", R"([")" + Open(100) + R"("])", ""},
      {"AnEscapedQuoteDoesNotEndTheString", R"([" \" )" + Open(100) + R"("])", ""},
      {"AnEscapedBackslashDoes", R"([" \\", )" + Open(64) + Close(64) + "]", past + "72"},
      {"BracketsInALineCommentDoNotCount", "// " + Open(100) + "\n[]", ""},
      {"BracketsInABlockCommentDoNotCount", "/* " + Open(100) + " */ []", ""},
      // A quote in a comment must not turn what follows into a string the count would skip.
      {"AQuoteInACommentOpensNoString", "/* \" */ " + Open(65), past + "73"},
      // Stray closers are a syntax error; they must not buy depth for what follows.
      {"StrayClosersDoNotLowerTheCount", Close(10) + Open(65), past + "75"},
      {"TheLineAndColumnOfTheBracket", "{\n  \"a\":\n" + Open(64), "nested deeper than 64 levels at line 3, column 64"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonInput::CheckDepth(c.text), c.problem) << c.name;
}

class JsonInputFile : public ::testing::Test {
 protected:
  JsonInputFile() { fs::create_directories(dir_); }
  ~JsonInputFile() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  // The process id keeps test processes running side by side out of each other's files. The
  // initialiser runs before the constructor body, which creates the directory.
  fs::path dir_ = fs::temp_directory_path() / ("inkshield-jsoninput-" + std::to_string(getpid()));
};

TEST_F(JsonInputFile, ReadsAFileUpToItsLimitAndRefusesOneByteMore) {
  // Old content shows that a read replaces the string: appending would give 105 characters, not
  // 100.
  std::string text = "stale";
  EXPECT_EQ(JsonInput::ReadFile(Write("full.json", std::string(100, ' ')), 100, text), "");
  EXPECT_EQ(text.size(), 100u);
  EXPECT_EQ(JsonInput::ReadFile(Write("over.json", std::string(101, ' ')), 100, text), "larger than 100 bytes");
  // A refused read also clears the 100 spaces left by the read before it.
  EXPECT_EQ(text, "");
  EXPECT_EQ(JsonInput::ReadFile(dir_ / "missing.json", 100, text), "no such file");
  EXPECT_EQ(JsonInput::ReadFile(dir_, 100, text), "not a regular file");
}

}  // namespace
}  // namespace ink::test
