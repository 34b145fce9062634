#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

// The small player record behind the analytics user properties "Day" and "Level", stored as one JSON object
// under the key "properties".
class UserProperties {
 public:
  using DateTime = std::chrono::local_seconds;  // a local date and time, no zone, as the record keeps it

  // 0001-01-01T00:00:00: a record that has never been stamped with a day.
  static constexpr DateTime earliestDate =
      DateTime(std::chrono::local_days(std::chrono::year(1) / std::chrono::January / 1));

  DateTime dateFO = earliestDate;  // the day marker CheckDay compares against
  int dayOpen = 0;                 // sent as user property "Day"
  int level = 0;                   // the highest level reported, sent as "Level"
  int rvTotal = 0;                 // rewarded views
  int timePlay = 0;                // seconds of running time

  // The record made at first start on a device: dayOpen 1, everything else at its earliest or zero.
  static UserProperties FirstStart();

  void UpdateLevel(int newLevel);
  // Against today's local date.
  void CheckDay();
  // The day test against the given day. A record never stamped (dateFO the earliest date) takes the day without
  // counting it: its dayOpen already counts the day the record was made on.
  void CheckDay(std::chrono::local_days reference);
  void UpdateRVTotal();
  // Writes the JSON under "properties" and saves the store. Runs every few seconds of play, so the text is built
  // in a buffer kept for the purpose and the store updates its copy in place: no allocation once warm.
  void Save() const;

  // {"dateFO":"0001-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0}, members in this order.
  std::string ToJson() const;
  // The same text into `out`, replacing what it held; allocates only when `out` is too small.
  void WriteJson(std::string& out) const;
  // Empty unless the text is a JSON object with all five members of the right kinds and an ISO date and time,
  // nested no deeper than JsonInput allows.
  static std::optional<UserProperties> FromJson(std::string_view text);

  // "YYYY-MM-DDTHH:MM:SS", the only form the record writes and reads.
  static std::string FormatDateTime(DateTime time);
  static std::optional<DateTime> ParseDateTime(std::string_view text);
  static std::chrono::local_days TodayLocal();

  bool operator==(const UserProperties&) const = default;
};

}  // namespace ink
