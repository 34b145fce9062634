/*
 * Holds the player record in memory, turns it into one JSON object and back, and writes it to the
 * key-value store. Each update that changes the record rewrites the stored text whole; a raised
 * level or a newly counted day is also passed to the live TrackingManager, before the save.
 * WriteJson and FromJson must agree on the member names and the date form, since FromJson turns
 * down a record that lacks any of the five members.
 */
#include "analytics/UserProperties.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>

#include "analytics/TrackingManager.h"
#include "platform/engine/TextParse.h"
#include "platform/json/JsonInput.h"
#include "platform/json/JsonReader.h"
#include "platform/store/KeyValueStore.h"
#include "settings/StoredKeys.h"

namespace ink {

namespace {

void SendUserProperty(const std::string& name, int data) {
  // With no live manager the value is simply not sent; the caller still changes and saves its
  // record.
  if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->UserProperties(name, data);
}

// The longest record: a date of 19 characters and four counts of 11, with the names and punctuation.
constexpr size_t kJsonCapacity = 160;

using DateText = std::array<char, 80>;

// "YYYY-MM-DDTHH:MM:SS" into a buffer of its own.
DateText FormatDate(UserProperties::DateTime time) {
  using namespace std::chrono;
  // floor goes to the earlier midnight, so the time of day stays between 0 and 24 hours even for
  // dates before 1970, the earliest date among them.
  const local_days day = floor<days>(time);
  const year_month_day ymd(day);
  const hh_mm_ss<seconds> clock(time - day);
  DateText text{};
  // The zero padding keeps the text at the 19 characters ParseDateTime insists on: year 1 prints
  // as "0001".
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

// Starts with a comma, so another member must already be in `out`. The name goes in unescaped.
void AppendMember(std::string& out, const char* name, int value) {
  out += ",\"";
  out += name;
  out += "\":";
  // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// A stored record may hold any count up to the top of int; there it stays instead of overflowing.
int CountOneMore(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

std::optional<int> IntMember(const JsonReader::Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) return std::nullopt;
  const std::optional<int64_t> value =
      JsonReader::WholeWithin(*it, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

UserProperties UserProperties::FirstStart() {
  UserProperties record;
  record.dayOpen = 1;
  return record;
}

void UserProperties::UpdateLevel(int newLevel) {
  // The level only rises: with 7 recorded, a report of 3 or of 7 again neither sends nor writes.
  if (newLevel <= level) return;
  level = newLevel;
  SendUserProperty("Level", level);
  Save();
}

void UserProperties::CheckDay() { CheckDay(TodayLocal()); }

void UserProperties::CheckDay(std::chrono::local_days reference) {
  using namespace std::chrono;
  const year_month_day marker(floor<days>(dateFO));
  const year_month_day today(reference);
  if (marker.day() == today.day()) return;
  // Must be read before the next line overwrites the marker.
  const bool neverStamped = dateFO == earliestDate;
  dateFO = DateTime(reference);
  if (!neverStamped) {
    dayOpen = CountOneMore(dayOpen);
    SendUserProperty("Day", dayOpen);
  }
  // A first stamp is saved too, though it counts nothing; otherwise the next start would find the
  // record unstamped again.
  Save();
}

void UserProperties::UpdateRVTotal() {
  rvTotal = CountOneMore(rvTotal);
  Save();
}

void UserProperties::Save() const {
  // One buffer shared by every record and kept between calls, so two saves must not run at once.
  // With a four-digit year the longest text is 119 characters, within the reserve.
  static std::string text = [] {
    std::string buffer;
    buffer.reserve(kJsonCapacity);
    return buffer;
  }();
  WriteJson(text);
  KeyValueStore::SetString(StoredKeys::properties, text);
  KeyValueStore::Save();
}

std::string UserProperties::ToJson() const {
  std::string text;
  WriteJson(text);
  return text;
}

// By hand rather than through a JSON library, which builds a tree of allocated nodes to print five members; the
// text is the one that library printed (no spaces, members in this order), which stored records and FromJson
// rely on.
void UserProperties::WriteJson(std::string& out) const {
  // Clearing leaves the capacity in place, which is what lets Save reuse its buffer.
  out.clear();
  out += "{\"dateFO\":\"";
  out += FormatDate(dateFO).data();
  out += '"';
  AppendMember(out, "dayOpen", dayOpen);
  AppendMember(out, "level", level);
  AppendMember(out, "rvTotal", rvTotal);
  AppendMember(out, "timePlay", timePlay);
  out += '}';
}

std::optional<UserProperties> UserProperties::FromJson(std::string_view text) {
  // Comes before the parse, so text nested too deeply never reaches the parser.
  if (!JsonInput::CheckDepth(text).empty()) return std::nullopt;
  // Malformed text yields a discarded value here instead of an exception.
  const JsonReader::Json json = JsonReader::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto dateText = json.find("dateFO");
  // The kind is checked first because get_ref throws on anything but a string.
  if (dateText == json.end() || !dateText->is_string()) return std::nullopt;
  const auto date = ParseDateTime(dateText->get_ref<const std::string&>());
  const auto days = IntMember(json, "dayOpen");
  const auto reported = IntMember(json, "level");
  const auto views = IntMember(json, "rvTotal");
  const auto seconds = IntMember(json, "timePlay");
  // All or nothing: one bad member rejects the record, and no default fills the gap.
  if (!date || !days || !reported || !views || !seconds) return std::nullopt;
  UserProperties record;
  record.dateFO = *date;
  record.dayOpen = *days;
  record.level = *reported;
  record.rvTotal = *views;
  record.timePlay = *seconds;
  return record;
}

std::string UserProperties::FormatDateTime(DateTime time) { return FormatDate(time).data(); }

std::optional<UserProperties::DateTime> UserProperties::ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  // The fields have fixed widths, so digits alone: no sign, no space.
  const auto field = [text](size_t at, size_t width) { return TextParse::Digits(text.substr(at, width)); };
  const auto y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  if (!y || !mo || !d || !h || !mi || !s || *y < 1 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const year_month_day ymd(year(static_cast<int>(*y)), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d)));
  // Catches what the digit checks let through, such as month 13 or 2023-02-29, before the date is
  // converted to a day count.
  if (!ymd.ok()) return std::nullopt;
  return DateTime(local_days(ymd)) + hours(static_cast<int>(*h)) + minutes(static_cast<int>(*mi)) +
         seconds(static_cast<int>(*s));
}

std::chrono::local_days UserProperties::TodayLocal() {
  using namespace std::chrono;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 2 mean March 2024.
  return local_days(year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1)) /
                    day(static_cast<unsigned>(local.tm_mday)));
}

}  // namespace ink
