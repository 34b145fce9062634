/*
 * Checks, from a table of cases, which log lines the debug window lets through for a set of level
 * switches and a filter text.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/console/DebugLogWindow.h"

namespace ink::test {
namespace {

TEST(DebugLogWindowTest, ALineShowsWhenItsLevelIsOnAndItHoldsTheFilterText) {
  const LogEntry warning{LogLevel::Warning, "Sound Error: no clip", 12};
  struct Case {
    const char* what;
    std::array<bool, 3> levels;  // info, warning, error
    const char* text;
    bool shows;
  };
  // Both conditions must hold: a matching text cannot bring back a level that is off. An empty
  // filter matches, and letter case is ignored.
  const Case cases[] = {
      {"every level, no filter", {true, true, true}, "", true},
      {"warnings off", {true, false, true}, "", false},
      {"only warnings on", {false, true, false}, "", true},
      {"filter in other case", {true, true, true}, "sound error", true},
      {"filter not in the line", {true, true, true}, "bee", false},
      {"filter matches but the level is off", {true, false, true}, "Sound", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DebugLogWindow::Passes(warning, c.levels, c.text), c.shows);
  }
}

}  // namespace
}  // namespace ink::test
