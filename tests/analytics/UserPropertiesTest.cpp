/*
 * Checks the JSON text in which a UserProperties record is kept, without an engine or a
 * TrackingManager. Writing uses one fixed member order and a date down to the second. Reading
 * takes the members in any order but refuses the whole text when a member is missing, has the
 * wrong type or is out of range. The last test also sends records through the key-value store,
 * which it empties at its start and end.
 */
#include "analytics/UserProperties.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"

namespace ink {
namespace {

using namespace std::chrono;

UserProperties::DateTime At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  return UserProperties::DateTime(local_days(year(y) / month(m) / day(d))) + hours(hh) + minutes(mm) + seconds(ss);
}

TEST(UserPropertiesRecord, FirstStartRecordIsStoredInTheFixedForm) {
  EXPECT_EQ(UserProperties::FirstStart().ToJson(),
            R"({"dateFO":"0001-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})");
}

TEST(UserPropertiesRecord, JsonRoundTripKeepsEveryFieldAndTheMemberOrder) {
  UserProperties record;
  record.dateFO = At(2024, 12, 31, 23, 5, 9);
  record.dayOpen = 12;
  record.level = 34;
  record.rvTotal = 5;
  record.timePlay = 3600;
  const std::string text = record.ToJson();
  EXPECT_EQ(text, R"({"dateFO":"2024-12-31T23:05:09","dayOpen":12,"level":34,"rvTotal":5,"timePlay":3600})");
  const auto back = UserProperties::FromJson(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, record);
  // Writing the parsed record again must give the same bytes, so loading and saving an unchanged
  // record leaves the stored text as it was.
  EXPECT_EQ(back->ToJson(), text);

  // The earliest date gets its own round trip because its year needs leading zeros.
  const auto first = UserProperties::FromJson(UserProperties::FirstStart().ToJson());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, UserProperties::FirstStart());
  EXPECT_EQ(first->dateFO, UserProperties::earliestDate);
}

TEST(UserPropertiesRecord, MembersMayComeInAnyOrder) {
  const auto record =
      UserProperties::FromJson(R"({"timePlay":7,"level":2,"dayOpen":3,"rvTotal":1,"dateFO":"2023-02-28T00:00:00"})");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->ToJson(), R"({"dateFO":"2023-02-28T00:00:00","dayOpen":3,"level":2,"rvTotal":1,"timePlay":7})");
}

TEST(UserPropertiesRecord, UnreadableRecordsAreRefused) {
  // From the fourth text on, each breaks a single rule. 2147483648 is one more than an int holds,
  // 2023 has no 29 February, hour 24 is past the last hour, and the date must be exactly the
  // 19-character form, with no zone letter after it and no sign in place of a digit.
  const char* const cases[] = {
      "",
      "{broken",
      "[1,2,3]",
      R"({"dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})",                                 // no date
      R"({"dateFO":"0001-01-01T00:00:00","dayOpen":"1","level":0,"rvTotal":0,"timePlay":0})",  // text count
      R"({"dateFO":"0001-01-01T00:00:00","dayOpen":1.5,"level":0,"rvTotal":0,"timePlay":0})",
      R"({"dateFO":"0001-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":2147483648})",
      R"({"dateFO":"0001-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0})",
      R"({"dateFO":"2024-13-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})",
      R"({"dateFO":"2023-02-29T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})",
      R"({"dateFO":"2024-01-01T24:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})",
      R"({"dateFO":"2024-01-01","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})",
      R"({"dateFO":"2024-01-01T00:00:00Z","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})",
      R"({"dateFO":"+024-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})",
  };
  for (const char* text : cases) EXPECT_FALSE(UserProperties::FromJson(text).has_value()) << text;

  // A record the reader would take, but for one member nested past the limit.
  const std::string good = R"({"dateFO":"2024-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0)";
  // The same members with a plain closing brace are accepted, so the refusal below comes from the
  // added member alone. Its 100 brackets are balanced, which leaves depth as the reason and not
  // syntax.
  ASSERT_TRUE(UserProperties::FromJson(good + "}").has_value());
  EXPECT_FALSE(UserProperties::FromJson(good + R"(,"x":)" + std::string(100, '[') + std::string(100, ']') + "}"));
}

// The record is written by hand; stored records and the reader expect the text a JSON library prints for it,
// to the byte, whatever the counts hold. Saving the records one after another, longer and shorter, leaves exactly
// the last text under the key.
TEST(UserPropertiesRecord, SavedTextIsWhatAJsonLibraryPrintsForTheRecord) {
  KeyValueStore::DeleteAll();
  auto make = [](UserProperties::DateTime date, int days, int reported, int views, int seconds) {
    UserProperties record;
    record.dateFO = date;
    record.dayOpen = days;
    record.level = reported;
    record.rvTotal = views;
    record.timePlay = seconds;
    return record;
  };
  // The counts sit where hand-written digits tend to go wrong: 9, 10, 99 and 100 lie around a
  // change in length, and INT_MIN has no positive counterpart in int, so simply negating it would
  // overflow.
  const std::vector<UserProperties> records = {
      UserProperties::FirstStart(),
      make(At(2024, 12, 31, 23, 5, 9), INT_MAX, INT_MAX, INT_MAX, INT_MAX),
      make(At(1999, 1, 2, 3, 4, 5), 9, 10, 99, 100),
      make(At(9999, 12, 31, 23, 59, 59), INT_MIN, -1, INT_MIN, -2147483647),
      make(UserProperties::earliestDate, 0, 0, 0, 0),
  };
  for (const UserProperties& record : records) {
    // This type prints members in the order they were added, so the assignments below set the
    // expected order.
    nlohmann::ordered_json json;
    // The date text comes from the class under test, so this test compares the layout and the
    // counts; the form of the date is pinned by the literal texts in the tests above.
    json["dateFO"] = UserProperties::FormatDateTime(record.dateFO);
    json["dayOpen"] = record.dayOpen;
    json["level"] = record.level;
    json["rvTotal"] = record.rvTotal;
    json["timePlay"] = record.timePlay;
    const std::string expected = json.dump();
    EXPECT_EQ(record.ToJson(), expected);
    record.Save();
    EXPECT_EQ(KeyValueStore::GetString("properties"), expected);
    EXPECT_EQ(UserProperties::FromJson(KeyValueStore::GetString("properties")), record);
  }
  KeyValueStore::DeleteAll();
}

}  // namespace
}  // namespace ink
