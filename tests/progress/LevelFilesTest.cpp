#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "progress/LevelAssetData.h"
#include "progress/LevelDetailAssetData.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class LevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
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

TEST_F(LevelFiles, ShippedListsHoldOneRowPerLevelUpToAHundred) {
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

  LevelDetailAssetData tuning;
  ASSERT_EQ(tuning.LoadFromFile(dir / "tuning.json", static_cast<int>(rows.size())), "");
  EXPECT_EQ(tuning.levelDetailDataModel.levelDetailDatas.size(), 100u);
}

// A valid document of each kind, built here so these tests do not move when the shipped data does.
Json LevelList(int count = 100) {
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

Json Tuning(int count = 100) {
  Json rows = Json::array();
  for (int n = 1; n <= count; ++n)
    rows.push_back({{"level", n},
                    {"countEnemyEachHold", 3},
                    {"countDrawLineMax", 1},
                    {"countDrawPointsMax", 80},
                    {"max3Star", 36},
                    {"max2Star", 16}});
  return Json{{"rows", rows}};
}

enum class Kind { LevelList, Tuning };

struct BrokenCase {
  const char* name;
  Kind kind;
  std::function<void(Json&)> breakIt;
  const char* problem;  // the error line after "<file>: "
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class LevelFilesBroken : public LevelFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LevelFilesBroken, IsRefusedWithFileFieldAndProblem) {
  const BrokenCase& c = GetParam();
  Json document = c.kind == Kind::LevelList ? LevelList() : Tuning();
  c.breakIt(document);
  const fs::path path = dir_ / (c.kind == Kind::LevelList ? "level_list.json" : "tuning.json");
  std::ofstream(path) << document.dump(1);

  if (c.kind == Kind::LevelList) {
    LevelAssetData levels;
    EXPECT_EQ(levels.LoadFromFile(path), path.string() + ": " + c.problem);
    EXPECT_TRUE(levels.levelDataModel.levelDatas.empty()) << "a refused file must not leave half its rows";
  } else {
    LevelDetailAssetData tuning;
    EXPECT_EQ(tuning.LoadFromFile(path, 100), path.string() + ": " + c.problem);
    EXPECT_TRUE(tuning.levelDetailDataModel.levelDetailDatas.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFilesBroken,
    ::testing::Values(
        BrokenCase{"FractionalThreshold", Kind::Tuning, [](Json& d) { d["rows"][3]["max2Star"] = 2.5; },
                   "rows[3].max2Star: expected a whole number"},
        BrokenCase{"QuotedNumber", Kind::Tuning, [](Json& d) { d["rows"][3]["max2Star"] = "16"; },
                   "rows[3].max2Star: expected a whole number"},
        BrokenCase{"ThresholdAbovePoints", Kind::Tuning, [](Json& d) { d["rows"][7]["max3Star"] = 81; },
                   "rows[7].max3Star: must not be above countDrawPointsMax (80)"},
        BrokenCase{"NoStrokes", Kind::Tuning, [](Json& d) { d["rows"][0]["countDrawLineMax"] = 0; },
                   "rows[0].countDrawLineMax: expected a whole number from 1 to 10"},
        BrokenCase{"PointsBeyondAnInt", Kind::Tuning, [](Json& d) { d["rows"][2]["countDrawPointsMax"] = 3000000000u; },
                   "rows[2].countDrawPointsMax: expected a whole number from 1 to 1000"},
        BrokenCase{"MissingField", Kind::Tuning, [](Json& d) { d["rows"][1].erase("max2Star"); },
                   "rows[1].max2Star: missing"},
        BrokenCase{"TuningGap", Kind::Tuning, [](Json& d) { d["rows"][4]["level"] = 6; },
                   "rows[4].level: expected 5 (one row per level, in order, without gaps)"},
        BrokenCase{"TuningRowMissing", Kind::Tuning, [](Json& d) { d["rows"].erase(99); },
                   "rows: expected 100 rows, one per level of the level list, found 99"},
        BrokenCase{"FlagAsText", Kind::LevelList, [](Json& d) { d["rows"][2]["isUnlock"] = "yes"; },
                   "rows[2].isUnlock: expected true or false"},
        BrokenCase{"RepeatedLevel", Kind::LevelList, [](Json& d) { d["rows"][9]["level"] = 9; },
                   "rows[9].level: expected 10 (levels run 1, 2, 3 ... in order, without gaps)"},
        BrokenCase{"FourStars", Kind::LevelList, [](Json& d) { d["rows"][0]["starCollect"] = 4; },
                   "rows[0].starCollect: expected a whole number from 0 to 3"},
        BrokenCase{"MisspeltField", Kind::LevelList, [](Json& d) { d["rows"][5]["spriteLevl"] = ""; },
                   "rows[5].spriteLevl: unknown field"},
        BrokenCase{"NoSceneName", Kind::LevelList, [](Json& d) { d["rows"][0]["nameScene"] = ""; },
                   "rows[0].nameScene: expected a non-empty string"},
        BrokenCase{"TooFewLevels", Kind::LevelList, [](Json& d) { d = LevelList(3); },
                   "rows: expected at least 100 rows (levels 1 to 100), found 3"},
        BrokenCase{"RowNotAnObject", Kind::LevelList, [](Json& d) { d["rows"][4] = 5; }, "rows[4]: expected an object"},
        BrokenCase{"RowsNotAList", Kind::LevelList, [](Json& d) { d["rows"] = Json::object(); },
                   "rows: expected an array"},
        BrokenCase{"NoRows", Kind::Tuning, [](Json& d) { d = Json::object(); }, "rows: missing"},
        BrokenCase{"NotAnObject", Kind::Tuning, [](Json& d) { d = Json::array(); }, "expected a JSON object"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LevelFiles, UnreadableFilesNameTheFile) {
  const fs::path missing = dir_ / "absent.json";
  LevelAssetData levels;
  EXPECT_EQ(levels.LoadFromFile(missing), missing.string() + ": no such file");

  const fs::path garbled = dir_ / "tuning.json";
  std::ofstream(garbled) << "{\"rows\": [";
  LevelDetailAssetData tuning;
  const std::string error = tuning.LoadFromFile(garbled, 100);
  EXPECT_EQ(error.rfind(garbled.string() + ": parse error at line 1", 0), 0u) << error;
}

}  // namespace
}  // namespace ink
