/*
 * Checks how level descriptions and recorded strokes are turned from JSON text into data, and what
 * is reported when the text is refused. Most tests pass text straight to a parser along with a
 * file name, which is used to label errors; one loads the real level folder through the library
 * instead. A result carries an ok flag, an error line and the parsed data. Strokes go through two
 * stages: parsing judges the text by itself, then a separate call holds the points to a drawing
 * area given by the caller and can turn a good result into a refused one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "levels/LevelFileLoader.h"
#include "levels/LevelLibrary.h"
#include "levels/StrokesFile.h"

namespace ink::test {
namespace {

// The hive gives no spawn point, so the default has to fill it in. The single hint stroke agrees
// with countDrawLineMax of 1, since a level whose hint has a different number of strokes is
// refused.
const char* kGood = R"({"level": 2, "tuning": {"countDrawLineMax": 1, "countDrawPointsMax": 90, "countEnemyEachHold": 3,
  "max3Star": 40, "max2Star": 18}, "dogs": [{"x": 0, "y": -1, "look": "pug"}], "hives": [{"x": 1, "y": 3}],
  "blocks": [{"x": 0, "y": -2, "w": 3, "h": 0.5, "angle": 10}], "water": [{"x": 0, "y": -6, "w": 10, "h": 2}],
  "hint": [[[0, 0], [0.2, 0]]], "tip": "Boxes fall too!", "breather": true})";

TEST(LevelFileLoader, ReadsEveryPartOfALevel) {
  auto r = LevelFileLoader::Parse(kGood, "level_2.json");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.level.level, 2);
  EXPECT_EQ(r.level.tuning.countEnemyEachHold, 3);
  ASSERT_EQ(r.level.dogs.size(), 1u);
  EXPECT_EQ(r.level.dogs[0].look, "pug");
  ASSERT_EQ(r.level.hives.size(), 1u);
  // With the hive at y = 3, the default spawn lies 0.9 lower, at (1, 2.1).
  EXPECT_EQ(r.level.hives[0].spawn, Vec2(1.0f, 3.0f - 0.9f)) << "bees appear below the hive unless told";
  EXPECT_FLOAT_EQ(r.level.blocks[0].angle, 10.0f);
  EXPECT_EQ(r.level.hint.size(), 1u);
  EXPECT_EQ(r.level.tip, "Boxes fall too!");
  EXPECT_TRUE(r.level.breather);
}

TEST(LevelFileLoader, ProblemsNameTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Valid fragments shared by the cases below, so that each case spoils one thing and the expected
  // error can be pinned to it. The hint holds one stroke of two points: the least a stroke may
  // have, and as many strokes as this tuning allows.
  const std::string tuning = R"("tuning": {"countDrawLineMax": 1, "countDrawPointsMax": 90, "countEnemyEachHold": 3, "max3Star": 40, "max2Star": 18})";
  const std::string dogs = R"("dogs": [{"x": 0, "y": -1}])";
  const std::string hint = R"("hint": [[[0, 0], [0.2, 0]]])";
  const std::vector<Case> cases = {
      {"{", "f.json: not valid JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
      {R"({"level": 1, )" + tuning + ", " + dogs + ", " + hint + R"(, "dragons": []})", "f.json: dragons: unknown member"},
      // Of two misspelt members, the one met first in the file.
      {R"({"zebras": 1, "level": 1, )" + tuning + ", " + dogs + ", " + hint + R"(, "dragons": []})", "f.json: zebras: unknown member"},
      {R"({"level": 0, )" + tuning + ", " + dogs + ", " + hint + "}", "f.json: level: expected a whole number from 1 to 100000, got 0"},
      {R"({"level": 1, )" + dogs + ", " + hint + "}", "f.json: tuning: missing"},
      {R"({"level": 1, )" + tuning + R"(, "dogs": [], )" + hint + "}", "f.json: dogs: a level needs at least one dog"},
      {R"({"level": 1, )" + tuning + R"(, "dogs": [{"x": "left", "y": 0}], )" + hint + "}", "f.json: dogs[0].x: expected a number"},
      {R"({"level": 1, )" + tuning + R"(, "dogs": [{"x": 0, "y": 0, "look": "cat"}], )" + hint + "}",
       "f.json: dogs[0].look: expected one of beagle, pug, husky, got 'cat'"},
      {R"({"level": 1, )" + tuning + ", " + dogs + R"(, "blocks": [{"x": 0, "y": 0, "w": 0, "h": 1}], )" + hint + "}",
       "f.json: blocks[0]: w and h must be above 0"},
      {R"({"level": 1, )" + tuning + ", " + dogs + R"(, "hint": [[[0, 0]]]})", "f.json: hint[0]: expected a stroke of at least 2 points"},
      {R"({"level": 1, )" + tuning + ", " + dogs + R"(, "hint": [[[0, 0], [1]]]})", "f.json: hint[0][1]: expected a point [x, y]"},
      {R"({"level": 1, )" + tuning + ", " + dogs + R"(, "hint": [[[0, 0], [1, 0]], [[0, 1], [1, 1]]]})",
       "f.json: hint: expected 1 strokes, as many as tuning.countDrawLineMax"},
      {R"({"level": 1, "tip": "", )" + tuning + ", " + dogs + ", " + hint + "}", "f.json: tip: expected 1 to 60 characters, got 0"},
      {R"({"level": 1, "tip": "two\nlines", )" + tuning + ", " + dogs + ", " + hint + "}",
       "f.json: tip: expected one line of text without control characters"},
      {R"({"level": 1, "breather": 1, )" + tuning + ", " + dogs + ", " + hint + "}", "f.json: breather: expected true or false"},
      {R"({"level": 1, "tuning": {"countDrawLineMax": 1, "countDrawPointsMax": 90, "countEnemyEachHold": 3, "max3Star": 20, "max2Star": 40}, )" +
           dogs + ", " + hint + "}",
       "f.json: tuning.max2Star: must not be above max3Star"},
  };
  for (const Case& c : cases) {
    auto r = LevelFileLoader::Parse(c.text, "f.json");
    EXPECT_FALSE(r.ok) << c.text;
    // The whole message is compared, so the wording is part of the contract. That includes the
    // JSON parser's own text in the "{" case, which may need updating when that library changes.
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST(LevelFileLoader, EveryShippedLevelLoadsAndMatchesItsNumber) {
  LevelLibrary library;
  // Stops here on a load error, so the message is shown rather than a misleading count. The count
  // below is a floor: adding levels keeps the test passing.
  ASSERT_EQ(library.Load(std::filesystem::path(INK_DATA_DIR) / "levels"), "");
  EXPECT_GE(library.Count(), 10);
}

TEST(StrokesFile, ReadsStrokesAndRefusesBadPoints) {
  auto good = StrokesFile::Parse("[[[0, 1], [2, 3]], [[4, 5], [6, 7], [8, 9]]]", "s.json");
  ASSERT_TRUE(good.ok);
  ASSERT_EQ(good.strokes.size(), 2u);
  EXPECT_EQ(good.strokes[1][2], Vec2(8, 9));
  EXPECT_EQ(StrokesFile::Parse("{}", "s.json").error, "s.json: expected a list of strokes");
  EXPECT_EQ(StrokesFile::Parse("[[[0, \"a\"]]]", "s.json").error, "s.json: [0][0]: expected a point [x, y]");
  // Parsing has a coordinate limit of its own, applied without knowing the drawing area. A value
  // such as 3000 passes it and is refused later by KeepWithin.
  EXPECT_EQ(StrokesFile::Parse("[[[0, 1e9]]]", "s.json").error, "s.json: [0][0]: expected coordinates within the level");
}

TEST(StrokesFile, NestingPastTheLimitIsRefusedBeforeItIsParsed) {
  // The opening text is 19 characters long and leaves one bracket open. The 64th bracket of the
  // run therefore opens level 65, at column 19 + 64 = 83, which is the position the error names.
  const std::string deep = "[[[0, 1], [2, 3]], " + std::string(100000, '[') + std::string(100000, ']') + "]";
  EXPECT_EQ(StrokesFile::Parse(deep, "s.json").error, "s.json: nested deeper than 64 levels at line 1, column 83");
}

// Playback presses at a stroke's first point and releases at its last, and the physics cannot take a body whose
// points lie thousands of units from its origin: both are refused with a line that says where.
TEST(StrokesFile, RefusesAnEmptyStrokeAndPointsOutsideTheDrawingArea) {
  struct Case {
    const char* text;
    std::string error;  // empty: kept
  };
  const Vec2 low{-10.0f, -17.5f}, high{10.0f, 17.5f};
  const std::vector<Case> cases{
      {"[[]]", "s.json: [0]: expected a stroke of at least one point"},
      {"[[[0, 1], [2, 3]], []]", "s.json: [1]: expected a stroke of at least one point"},
      {"[[[3000, 0], [3001, 0]]]",
       "s.json: [0][0]: (3000, 0) lies outside the drawing area, x from -10 to 10 and y from -17.5 to 17.5"},
      {"[[[0, 0], [0.5, -18]]]",
       "s.json: [0][1]: (0.5, -18) lies outside the drawing area, x from -10 to 10 and y from -17.5 to 17.5"},
      {"[[[-10, -17.5], [10, 17.5]], [[0, 0]]]", ""},  // the edges and a tap are kept
      {"[]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StrokesFile::Result r = StrokesFile::Parse(c.text, "s.json");
    // Called whether or not parsing succeeded, so an earlier refusal must come through with its
    // error unchanged.
    StrokesFile::KeepWithin(r, low, high, "s.json");
    EXPECT_EQ(r.ok, c.error.empty());
    EXPECT_EQ(r.error, c.error);
    if (!r.ok) {
      // A refusal drops every stroke, including good ones read earlier, such as the first stroke
      // in the second case.
      EXPECT_TRUE(r.strokes.empty());
    }
  }
}

}  // namespace
}  // namespace ink::test
