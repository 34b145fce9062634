/*
 * Checks reading a level list from JSON, where success is an empty string and failure is one line
 * that names the file and, for bad content, the problem. One test reads the shipped list. The
 * others build a valid hundred-row document in memory, spoil it in one way per case, write it to a
 * temporary directory and load it, or try a missing and a cut-off file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "progress/LevelAssetData.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class LevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // real path.
    std::string pattern = (fs::temp_directory_path() / "ink_levels_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(LevelFiles, ShippedListHoldsOneRowPerLevelUpToAHundred) {
  const fs::path dir = fs::path(INK_DATA_DIR) / "levels";
  LevelAssetData levels;
  ASSERT_EQ(levels.LoadFromFile(dir / "level_list.json"), "");
  const auto& rows = levels.levelDataModel.levelDatas;
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows.front().nameScene, "Level1");
  EXPECT_TRUE(rows.front().isUnlock);
  EXPECT_EQ(rows.back().nameScene, "Level100");
  EXPECT_EQ(rows.back().spriteLevel, "thumbs/level_100.png");
  EXPECT_FALSE(rows.back().isUnlock);
}

// A valid level list, built here so these tests do not move when the shipped data does.
Json LevelList(int count = 100) {
  // Levels count from 1 while rows are indexed from 0, so rows[9] holds level 10; only level 1
  // starts unlocked.
  Json rows = Json::array();
  for (int n = 1; n <= count; ++n)
    rows.push_back({{"level", n},
                    {"isDoneGame", false},
                    {"nameScene", "Level" + std::to_string(n)},
                    {"starCollect", 0},
                    {"isUnlock", n == 1},
                    {"spriteLevel", ""}});
  return Json{{"rows", rows}};
}

struct BrokenCase {
  const char* name;
  std::function<void(Json&)> breakIt;
  const char* problem;  // the error line after "<file>: "
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class LevelFilesBroken : public LevelFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LevelFilesBroken, IsRefusedWithFileFieldAndProblem) {
  const BrokenCase& c = GetParam();
  // Each case starts from a fresh valid list, so the reported problem can come only from what
  // breakIt changed.
  Json document = LevelList();
  c.breakIt(document);
  const fs::path path = dir_ / "level_list.json";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path) << document.dump(1);

  LevelAssetData levels;
  EXPECT_EQ(levels.LoadFromFile(path), path.string() + ": " + c.problem);
  EXPECT_TRUE(levels.levelDataModel.levelDatas.empty()) << "a refused file must not leave half its rows";
}

// Messages use the zero-based row index: giving rows[9] the level 9 repeats the row before it and
// is reported as expected 10. The case names become part of the test names, so they must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFilesBroken,
    ::testing::Values(
        BrokenCase{"FlagAsText", [](Json& d) { d["rows"][2]["isUnlock"] = "yes"; },
                   "rows[2].isUnlock: expected true or false"},
        BrokenCase{"RepeatedLevel", [](Json& d) { d["rows"][9]["level"] = 9; },
                   "rows[9].level: expected 10 (levels run 1, 2, 3 ... in order, without gaps)"},
        BrokenCase{"FourStars", [](Json& d) { d["rows"][0]["starCollect"] = 4; },
                   "rows[0].starCollect: expected a whole number from 0 to 3"},
        BrokenCase{"MisspeltField", [](Json& d) { d["rows"][5]["spriteLevl"] = ""; },
                   "rows[5].spriteLevl: unknown field"},
        BrokenCase{"NoSceneName", [](Json& d) { d["rows"][0]["nameScene"] = ""; },
                   "rows[0].nameScene: expected a non-empty string"},
        BrokenCase{"TooFewLevels", [](Json& d) { d = LevelList(3); },
                   "rows: expected at least 100 rows (levels 1 to 100), found 3"},
        BrokenCase{"RowNotAnObject", [](Json& d) { d["rows"][4] = 5; }, "rows[4]: expected an object"},
        BrokenCase{"RowsNotAList", [](Json& d) { d["rows"] = Json::object(); },
                   "rows: expected an array"},
        BrokenCase{"NoRows", [](Json& d) { d = Json::object(); }, "rows: missing"},
        BrokenCase{"NotAnObject", [](Json& d) { d = Json::array(); }, "expected a JSON object"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LevelFiles, UnreadableFilesNameTheFile) {
  const fs::path missing = dir_ / "absent.json";
  LevelAssetData levels;
  EXPECT_EQ(levels.LoadFromFile(missing), missing.string() + ": no such file");

  const fs::path garbled = dir_ / "level_list.json";
  std::ofstream(garbled) << "{\"rows\": [";
  LevelAssetData list;
  const std::string error = list.LoadFromFile(garbled);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // rest of the parser's message open.
  EXPECT_EQ(error.rfind(garbled.string() + ": parse error at line 1", 0), 0u) << error;
}

}  // namespace
}  // namespace ink
