/*
 * Checks how level progress travels between the rows of a LevelAssetData and one stored string.
 * Entries are separated by "/" and hold four fields joined by "_": level, done, stars, unlocked.
 * Reading matches an entry to its row by level number, leaves rows without an entry alone and logs
 * one error for each piece it cannot use; writing follows list order. The tests seed the static
 * store or save to it, then compare rows, whole records and the captured error lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelAssetData.h"
#include "progress/LevelDetailAssetData.h"
#include "progress/ProgressRecord.h"
#include "settings/StoredKeys.h"

namespace ink {
namespace {

// Rows 1..count whose asset values differ from the default record, so a test can tell which one it sees.
LevelAssetData Levels(int count) {
  LevelAssetData asset;
  for (int n = 1; n <= count; ++n)
    asset.levelDataModel.levelDatas.push_back({n, true, "Level" + std::to_string(n), 2, true, ""});
  return asset;
}

// Five rows with distinct starting progress; row 5 shows that unnamed rows keep the asset's values.
LevelAssetData FiveLevels() {
  LevelAssetData asset;
  auto& rows = asset.levelDataModel.levelDatas;
  // Rows 1 to 4 hold what the default record would give them, so row 5, done with one star, is the
  // one that would betray a default applied to the whole list.
  rows = {{1, false, "Level1", 0, true, ""},
          {2, false, "Level2", 0, false, ""},
          {3, false, "Level3", 0, false, ""},
          {4, false, "Level4", 0, false, ""},
          {5, true, "Level5", 1, true, ""}};
  return asset;
}

// Uses the writer to sum up a list in one string, for instance 2_False_1_True for level 2 not
// done, with one star and unlocked. Scene and sprite names are not part of it, so comparing states
// says nothing about them.
std::string State(const LevelAssetData& asset) { return ProgressRecord::Write(asset.levelDataModel.levelDatas); }

std::vector<std::string> Errors(const LogCapture& log) {
  std::vector<std::string> errors;
  for (const LogEntry& entry : log.Entries())
    if (entry.level == LogLevel::Error) errors.push_back(entry.message);
  return errors;
}

class LevelProgress : public ::testing::Test {
 protected:
  // The store is static and keeps its values from test to test, so each one starts from an empty
  // store.
  void SetUp() override { KeyValueStore::DeleteAll(); }
  LogCapture log_;
};

TEST_F(LevelProgress, DefaultRecordUnlocksLevelOneOfAHundred) {
  const std::string value = ProgressRecord::DefaultValue();
  EXPECT_EQ(value.rfind("1_False_0_True/2_False_0_False/3_False_0_False/", 0), 0u);
  const std::string tail = "/99_False_0_False/100_False_0_False";
  // Without this check a record shorter than the tail would make the subtraction below wrap around
  // and substr throw.
  ASSERT_GE(value.size(), tail.size());
  EXPECT_EQ(value.substr(value.size() - tail.size()), tail);
  EXPECT_EQ(std::count(value.begin(), value.end(), '/'), 99);
}

TEST_F(LevelProgress, WithNoStoredValueOnlyLevelOneIsUnlocked) {
  LevelAssetData asset = Levels(100);
  // An absent key is read as the default record, which clears the done flag and two stars that
  // Levels gave each row. A stored empty string is different: it is one unusable piece, as the
  // EmptyValue case below shows.
  asset.GetLevelDataFromPlayerPref();
  for (const LevelData& row : asset.levelDataModel.levelDatas) {
    SCOPED_TRACE(row.level);
    EXPECT_FALSE(row.isDoneGame);
    EXPECT_EQ(row.starCollect, 0);
    EXPECT_EQ(row.isUnlock, row.level == 1);
  }
  EXPECT_TRUE(Errors(log_).empty());
}

struct StoredCase {
  const char* name;
  const char* stored;
  const char* expected;  // the five rows afterwards, in the record's own notation
  std::vector<std::string> errors;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class LevelProgressStored : public LevelProgress, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(LevelProgressStored, AppliesEachEntryToTheRowWithItsNumber) {
  const StoredCase& c = GetParam();
  KeyValueStore::SetString(StoredKeys::progressRecord, c.stored);
  LevelAssetData asset = FiveLevels();
  asset.GetLevelDataFromPlayerPref();
  EXPECT_EQ(State(asset), c.expected);
  EXPECT_EQ(Errors(log_), c.errors);
}

// A trailing slash leaves an empty last piece, and an empty value is itself one empty piece, so
// both log the message with nothing after the colon. In LaterEntryWins level 2 first becomes done
// with one star and then not done with three. Blanks around fields, letter case and a sign are
// accepted: +3 is read as 3 and -0 as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelProgressStored,
    ::testing::Values(StoredCase{"OutOfOrder",
                                 "3_True_2_True/1_True_3_True/2_False_1_True",
                                 "1_True_3_True/2_False_1_True/3_True_2_True/4_False_0_False/5_True_1_True",
                                 {}},
                      StoredCase{"TrailingSlash",
                                 "1_True_3_True/2_False_0_True/",
                                 "1_True_3_True/2_False_0_True/3_False_0_False/4_False_0_False/5_True_1_True",
                                 {"Invalid data format: "}},
                      StoredCase{"OnlyFirstThree",
                                 "1_True_1_True/2_True_2_True/3_False_0_True",
                                 "1_True_1_True/2_True_2_True/3_False_0_True/4_False_0_False/5_True_1_True",
                                 {}},
                      StoredCase{"LaterEntryWins",
                                 "2_True_1_True/2_False_3_False",
                                 "1_False_0_True/2_False_3_False/3_False_0_False/4_False_0_False/5_True_1_True",
                                 {}},
                      StoredCase{"SpacesSignsAndLetterCase",
                                 " 2 _ tRUE _ +3 _ TRUE /\t4_false_-0_True ",
                                 "1_False_0_True/2_True_3_True/3_False_0_False/4_False_0_True/5_True_1_True",
                                 {}},
                      StoredCase{"EmptyValue",
                                 "",
                                 "1_False_0_True/2_False_0_False/3_False_0_False/4_False_0_False/5_True_1_True",
                                 {"Invalid data format: "}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Each piece sits between two good ones: it is skipped with one error line, leaves row 3 as it was, and the
// pieces around it still apply.
class LevelProgressPiece : public LevelProgress, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelProgressPiece, IsSkippedWithOneErrorLine) {
  const std::string piece = GetParam();
  // Level 2 comes after the bad piece, so its new state proves that reading goes on. Row 3 must
  // stay wholly untouched: in 3_True_one_True the done flag is valid, yet it must not be applied
  // when the stars fail to parse.
  KeyValueStore::SetString(StoredKeys::progressRecord, "1_True_3_True/" + piece + "/2_True_2_True");
  LevelAssetData asset = FiveLevels();
  asset.GetLevelDataFromPlayerPref();
  EXPECT_EQ(State(asset), "1_True_3_True/2_True_2_True/3_False_0_False/4_False_0_False/5_True_1_True");
  EXPECT_EQ(Errors(log_), std::vector<std::string>{"Invalid data format: " + piece});
}

// The last two pieces are well formed but name no row, and they are refused with the same message
// as malformed ones. 99999999999 exceeds a 32-bit int, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(Pieces, LevelProgressPiece,
                         ::testing::Values("",                         // doubled "/"
                                           "3",                        // one field
                                           "3_True_1",                 // three fields
                                           "3_True_1_True_0",          // five fields
                                           "3_True_1_True_",           // five, the last empty
                                           "x_True_1_True",            // level not a number
                                           "3_yes_1_True",             // done not a flag
                                           "3_True_one_True",          // stars not a number
                                           "3_True_1_",                // unlocked empty
                                           "3__1_True",                // done empty
                                           "3_True_99999999999_True",  // stars beyond an int
                                           "3_True_+-1_True",          // two signs
                                           "3_True_1 1_True",          // space inside a number
                                           "3.0_True_1_True",          // not a whole number
                                           "9_True_1_True",            // no such level
                                           "-3_True_1_True"));         // no such level

TEST_F(LevelProgress, WriteThenReadRestoresEveryRowInListOrder) {
  LevelAssetData played = Levels(6);
  auto& rows = played.levelDataModel.levelDatas;
  std::swap(rows[0], rows[2]);  // list order is not number order
  const std::vector<std::tuple<bool, int, bool>> progress{{true, 3, true},  {false, 0, true},  {true, 1, true},
                                                          {true, 2, false}, {false, 0, false}, {false, 3, true}};
  // Progress goes by position, not by level number: after the swap position 0 is level 3, so the
  // first tuple, done with three stars and unlocked, becomes 3_True_3_True at the head of the
  // record.
  for (size_t i = 0; i < rows.size(); ++i)
    std::tie(rows[i].isDoneGame, rows[i].starCollect, rows[i].isUnlock) = progress[i];

  played.SaveNewLevelDataIntoPlayerPref();
  const std::string stored = KeyValueStore::GetString(StoredKeys::progressRecord);
  EXPECT_EQ(stored, "3_True_3_True/2_False_0_True/1_True_1_True/4_True_2_False/5_False_0_False/6_False_3_True");

  // This list is in number order, so each row can get its values back only if entries are matched
  // by number.
  LevelAssetData fresh = Levels(6);
  fresh.GetLevelDataFromPlayerPref();
  for (const LevelData& row : rows) {
    const LevelData* back = fresh.GetLevelDataFromModel(row.level);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::tie(back->isDoneGame, back->starCollect, back->isUnlock),
              std::tie(row.isDoneGame, row.starCollect, row.isUnlock))
        << "level " << row.level;
  }
  // Reading a record into the list that wrote it changes nothing.
  played.GetLevelDataFromPlayerPref();
  EXPECT_EQ(State(played), stored);
  EXPECT_TRUE(Errors(log_).empty());
}

TEST_F(LevelProgress, FirstWinOfLevelOneChangesOnlyTheFirstTwoEntries) {
  LevelAssetData asset = Levels(100);
  // Reads the absent record first, so that the rows from 3 on carry default values when saved and
  // not the done state from Levels.
  asset.GetLevelDataFromPlayerPref();
  LevelData* first = asset.GetLevelDataFromModel(1);
  first->isDoneGame = true;
  first->starCollect = 3;
  asset.GetLevelDataFromModel(2)->isUnlock = true;
  asset.SaveNewLevelDataIntoPlayerPref();
  // Everything from level 3 on stays exactly as in the default record.
  const std::string defaultValue = ProgressRecord::DefaultValue();
  // find returns the position of the slash itself, so the rest joins on without another one; were
  // the text not there, substr would throw.
  const std::string expected =
      "1_True_3_True/2_False_0_True" + defaultValue.substr(defaultValue.find("/3_False_0_False/"));
  EXPECT_EQ(KeyValueStore::GetString(StoredKeys::progressRecord), expected);
}

TEST_F(LevelProgress, AListOfNoRowsIsWrittenAsTheEmptyString) {
  LevelAssetData empty;
  KeyValueStore::SetString(StoredKeys::progressRecord, "1_True_3_True");
  empty.SaveNewLevelDataIntoPlayerPref();
  EXPECT_TRUE(KeyValueStore::HasKey(StoredKeys::progressRecord));
  EXPECT_EQ(KeyValueStore::GetString(StoredKeys::progressRecord, "absent"), "");
}

TEST_F(LevelProgress, LookupsAnswerTheFirstRowWithTheNumberOrNothing) {
  LevelAssetData levels = Levels(3);
  // The second row numbered 2 is added before any pointer is taken, because push_back may move the
  // rows.
  levels.levelDataModel.levelDatas.push_back({2, false, "Second2", 0, false, ""});
  EXPECT_EQ(levels.GetLevelDataFromModel(4), nullptr);
  EXPECT_EQ(levels.GetLevelDataFromModel(0), nullptr);
  // Compares addresses: the lookup gives a pointer into the list itself, which is why the edits to
  // level 1 in the test above reach the saved record.
  EXPECT_EQ(levels.GetLevelDataFromModel(2), &levels.levelDataModel.levelDatas[1]);

  LevelDetailAssetData tuning;
  EXPECT_EQ(tuning.GetLevelDetailDataFromModel(1), nullptr);
  tuning.levelDetailDataModel.levelDetailDatas = {{1, 2, 1, 80, 30, 10}, {1, 9, 9, 90, 40, 20}};
  EXPECT_EQ(tuning.GetLevelDetailDataFromModel(1), &tuning.levelDetailDataModel.levelDetailDatas[0]);
  EXPECT_EQ(tuning.GetLevelDetailDataFromModel(2), nullptr);
}

}  // namespace
}  // namespace ink
