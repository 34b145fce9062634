/*
 * Checks that a record writes itself as exactly the text the JSON library would print for the same
 * data. Each table entry is built by a small helper and turned by LibraryLine into an ordered JSON
 * tree whose dump is the expected text. The record's two writers, one returning a string and one
 * filling a caller's buffer, must both match it byte for byte.
 */
#include "platform/services/AnalyticsRecord.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ink::test {
namespace {

// The line as the JSON library prints it from a tree: what the log's readers have always been given.
std::string LibraryLine(const AnalyticsRecord& record) {
  nlohmann::ordered_json line;
  line["time"] = record.time;
  if (record.kind == AnalyticsRecord::Kind::Event) {
    line["type"] = "event";
    line["name"] = record.name;
    // Made an object outright, so a record without parameters prints {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Assigning through the name keeps a repeated name in its first place with its last value:
    // a=1, b=2, a=3, b=4.0 prints as a:"3", b:4.0.
    for (const AnalyticsParameter& p : record.parameters)
      std::visit([&params, &p](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = std::move(params);
  } else {
    line["type"] = "user_property";
    line["name"] = record.name;
    line["value"] = record.value;
  }
  // An indent of -1 keeps everything on one line, false leaves valid UTF-8 unescaped, and replace
  // puts U+FFFD where bytes are not UTF-8, where the default handler would throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Leaves kind alone, so it relies on a fresh record being an Event.
AnalyticsRecord Event(std::string name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsRecord record;
  record.time = "2026-12-26T10:11:12.345Z";
  record.name = std::move(name);
  record.parameters = std::move(parameters);
  return record;
}

AnalyticsRecord Property(std::string name, std::string value) {
  AnalyticsRecord record;
  record.kind = AnalyticsRecord::Kind::UserProperty;
  record.time = "2026-12-26T10:11:12.345Z";
  record.name = std::move(name);
  record.value = std::move(value);
  return record;
}

AnalyticsParameter T(std::string name, std::string value) { return AnalyticsParameter::Text(std::move(name), std::move(value)); }
AnalyticsParameter N(std::string name, double value) { return AnalyticsParameter::Number(std::move(name), value); }

TEST(AnalyticsRecord, WritesTheLineTheJsonLibraryPrints) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    AnalyticsRecord record;
  } cases[] = {
      {"a level event", Event("level_complete", {T("level", "70")})},
      {"no parameters", Event("action_login", {})},
      {"a user property", Property("Day", "12")},
      {"several parameters, in order", Event("ad_impression", {T("ad_platform", "AppLovin"), T("ad_source", "net"),
                                                               N("value", 0.0012), T("currency", "USD")})},
      {"a name given twice", Event("e", {T("a", "1"), T("b", "2"), T("a", "3"), N("b", 4.0)})},
      {"quotes, backslashes and control characters",
       Event("q\"\\", {T("t\tn\nr\rb\bf\f", std::string("\x01\x1f\x7f nul:") + std::string(1, '\0'))})},
      {"UTF-8 of two, three and four bytes", Property("caf\xC3\xA9", "\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF")},
      {"bytes that are not UTF-8",
       Event("\x80lead \xFF", {T("cut \xE2\x82", "overlong \xC0\x80 surrogate \xED\xA0\x80 past \xF4\x90\x80\x80"),
                               T("ok", "\xF0\x9F\x98")})},
      {"a broken sequence before a good one", Property("\xE2\x41\xC3\xA9", "\xF0\x9F\xC3\xA9\xE0\x80\xAF")},
      {"numbers", Event("n", {N("zero", 0.0), N("minus zero", -0.0), N("whole", 3.0), N("tenth", 0.1),
                              N("small", 1e-7), N("large", 1e21), N("long", 123456789012345680000.0),
                              N("tiny", 4.9e-324), N("negative", -2.5)})},
      {"numbers that are not finite", Event("n", {N("nan", std::nan("")), N("inf", inf), N("-inf", -inf)})},
  };
  // Carries each line over into the next case, so WriteJsonLine has to replace what the buffer
  // holds, also when the new line is shorter, as "no parameters" is after "a level event".
  std::string reused = "left over from a longer line before this one";
  for (const auto& c : cases) {
    const std::string expected = LibraryLine(c.record);
    EXPECT_EQ(c.record.ToJsonLine(), expected) << c.what;
    c.record.WriteJsonLine(reused);
    EXPECT_EQ(reused, expected) << c.what << ", written into a buffer in use";
  }
}

}  // namespace
}  // namespace ink::test
