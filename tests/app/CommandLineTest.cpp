/*
 * Checks the command line on three levels. Good and bad argument lists go straight to
 * CommandLine::Parse, whose result carries an outcome, an exit code, a message and the parsed
 * values. Arguments that parse but name a missing level, scene, file or folder go through
 * test::ExpectAppExit instead, because they are refused only once the app starts. The remaining
 * tests cover the help text and the argc/argv overload. Most tests are tables whose rows hold the
 * arguments and the exact result, so a new option usually means a new row.
 */
#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/AppExit.h"

namespace ink {

// Lets a failed comparison show the fields rather than bytes.
void PrintTo(const CommandLine& c, std::ostream* os) {
  // Prints a field only when it holds a value, so an unset option stays out of the output while
  // one set to 0 still shows, as in frames=0.
  auto opt = [os](const char* name, const auto& v) {
    if (v) *os << ' ' << name << '=' << *v;
  };
  *os << "{command=" << static_cast<int>(c.command) << " headless=" << c.headless << " seeds=" << c.seeds;
  opt("frames", c.frames);
  opt("seed", c.seed);
  opt("dataDir", c.dataDir);
  opt("settings", c.settingsFile);
  opt("ads", c.adsProfile);
  opt("level", c.level);
  opt("strokes", c.strokesFile);
  opt("out", c.outFile);
  opt("scene", c.scene);
  opt("after", c.afterSeconds);
  if (c.thumbnail) *os << " thumbnail";
  opt("plays", c.plays);
  opt("journal", c.journalFile);
  opt("firstLevel", c.firstLevel);
  opt("lastLevel", c.lastLevel);
  *os << '}';
}

namespace {

using Command = CommandLine::Command;
using Outcome = CommandLine::Outcome;

// Starts an expected value from the defaults with just these two fields set. The caller passes
// headless itself because the subcommands are expected to be headless even when --headless is not
// among their arguments.
CommandLine Line(Command command, bool headless) {
  CommandLine line;
  line.command = command;
  line.headless = headless;
  return line;
}

// The expected value is compared as a whole, so a row also fails when the parser sets a field that
// its arguments did not ask for.
struct Good {
  std::vector<std::string> args;
  CommandLine expected;
};

// Each case starts from Line() and sets just the fields its arguments should change; everything
// left alone asserts that the default survives parsing.
std::vector<Good> GoodCases() {
  std::vector<Good> cases;
  // No arguments at all is a valid line: it plays the game in a window.
  cases.push_back({{}, Line(Command::Play, false)});

  CommandLine smoke = Line(Command::Play, true);
  smoke.frames = 120;
  smoke.dataDir = "/tmp/smoke-data";
  cases.push_back({{"--headless", "--frames", "120", "--data-dir", "/tmp/smoke-data"}, smoke});

  // Mixes the two spellings of a value, "--ads nofill" and "--settings=mine.json". The seed is
  // 2^64 - 1, the largest an unsigned 64-bit integer holds, so parsing it through a signed type or
  // a double would show here. Frames is set to 0, which must stay distinct from not being given.
  CommandLine window = Line(Command::Play, false);
  window.seed = 18446744073709551615ull;
  window.settingsFile = "mine.json";
  window.adsProfile = "nofill";
  window.frames = 0;
  cases.push_back({{"--seed", "18446744073709551615", "--settings=mine.json", "--ads", "nofill", "--frames=0"}, window});

  // The plain game takes --strokes too, but only together with --level; the bad lines below hold
  // the same arguments without the level.
  CommandLine drawn = Line(Command::Play, false);
  drawn.level = 100;
  drawn.strokesFile = "hint.json";
  cases.push_back({{"--level", "100", "--strokes", "hint.json"}, drawn});

  // A value may begin with a single dash. Only something like "--headless" in the value's place
  // counts as a missing value, as the bad lines show.
  CommandLine oddDir = Line(Command::Play, false);
  oddDir.dataDir = "-odd";
  cases.push_back({{"--data-dir", "-odd"}, oddDir});

  // No --headless is given here, yet the expected value is headless: the subcommand brings it.
  CommandLine simulate = Line(Command::Simulate, true);
  simulate.level = 3;
  simulate.strokesFile = "s.json";
  simulate.seed = 7;
  cases.push_back({{"simulate", "--level", "3", "--strokes", "s.json", "--seed", "7"}, simulate});

  // Options may stand before the subcommand, even --strokes, which not every subcommand accepts.
  // Whether an option fits can therefore be decided only once the command is known.
  CommandLine globalsFirst = Line(Command::Simulate, true);
  globalsFirst.level = 12;
  globalsFirst.strokesFile = "s.json";
  globalsFirst.dataDir = "d";
  cases.push_back({{"--data-dir", "d", "--strokes", "s.json", "simulate", "--level", "12"}, globalsFirst});

  cases.push_back({{"verify-levels"}, Line(Command::VerifyLevels, true)});

  CommandLine verify = Line(Command::VerifyLevels, true);
  verify.seeds = 5;
  verify.adsProfile = "offline";
  cases.push_back({{"verify-levels", "--seeds", "5", "--ads", "offline"}, verify});

  // A range fills both ends from one argument: "21-40" gives firstLevel 21 and lastLevel 40.
  CommandLine range = Line(Command::VerifyLevels, true);
  range.firstLevel = 21;
  range.lastLevel = 40;
  cases.push_back({{"verify-levels", "--levels", "21-40"}, range});
  // A single level is a range of one, so both ends become 7 and code that walks the range needs no
  // special case.
  CommandLine one = Line(Command::VerifyLevels, true);
  one.firstLevel = one.lastLevel = 7;
  cases.push_back({{"verify-levels", "--levels=7"}, one});

  // The output file is the one option a screenshot cannot do without; scene, level and delay stay
  // unset here.
  CommandLine shot = Line(Command::Screenshot, true);
  shot.outFile = "shot.png";
  cases.push_back({{"screenshot", "--out", "shot.png"}, shot});

  // The .png ending is accepted in capitals, and the file name keeps its case. Giving --headless
  // to a command that is headless anyway is allowed and changes nothing.
  CommandLine fullShot = Line(Command::Screenshot, true);
  fullShot.outFile = "out/Level2.PNG";
  fullShot.scene = "HomeScene";
  fullShot.level = 2;
  fullShot.strokesFile = "s.json";
  fullShot.afterSeconds = 1.5;
  fullShot.headless = true;
  cases.push_back({{"screenshot", "--headless", "--out", "out/Level2.PNG", "--scene", "HomeScene", "--level", "2",
                    "--strokes", "s.json", "--after", "1.5"},
                   fullShot});

  // A delay of 0 is stored as a value rather than treated as absent, so a parser that tests the
  // number instead of its presence fails here.
  CommandLine atOnce = Line(Command::Screenshot, true);
  atOnce.outFile = "a.png";
  atOnce.afterSeconds = 0.0;
  cases.push_back({{"screenshot", "--out", "a.png", "--after", "0"}, atOnce});

  // The thumbnail flag takes no value and is valid only beside --level, so the level is part of
  // the smallest good line.
  CommandLine thumb = Line(Command::Screenshot, true);
  thumb.outFile = "t.png";
  thumb.level = 7;
  thumb.thumbnail = true;
  cases.push_back({{"screenshot", "--thumbnail", "--level", "7", "--out", "t.png"}, thumb});

  CommandLine autoplay = Line(Command::Autoplay, true);
  autoplay.plays = 500;
  autoplay.journalFile = "j.txt";
  autoplay.adsProfile = "fill";
  cases.push_back({{"autoplay", "--plays", "500", "--journal", "j.txt", "--ads", "fill"}, autoplay});

  CommandLine marks = Line(Command::Play, false);
  marks.startupMarks = true;
  cases.push_back({{"--startup-marks"}, marks});
  return cases;
}

TEST(CommandLine, GoodLinesParseIntoTheirValues) {
  for (const auto& c : GoodCases()) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto result = CommandLine::Parse(c.args);
    // Fatal on purpose: the parsed values mean nothing after an error, and the message tells why
    // the line was refused.
    ASSERT_EQ(result.outcome, Outcome::Run) << result.message;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.commandLine, c.expected);
  }
}

// Holds the whole message, compared for equality, so a change of wording in the parser has to be
// made here as well.
struct Bad {
  std::vector<std::string> args;
  std::string message;
};

TEST(CommandLine, BadLinesGiveOneLineAndExitCodeTwo) {
  // The numeric rows sit just past the limits: 9223372036854775808 is 2^63, one more than a signed
  // 64-bit integer holds, and 18446744073709551616 is 2^64, one more than the largest seed. The
  // seed with a line break in it is reported as 'a?b', which keeps the message on one line. Other
  // rows pair an option with a command that does not take it, and the message then lists where it
  // belongs.
  const std::vector<Bad> cases{
      {{"--bogus"}, "inkshield: unknown option '--bogus'"},
      {{"-x"}, "inkshield: unknown option '-x'"},
      {{"--frames"}, "inkshield: --frames: missing value"},
      {{"--frames", "--headless"}, "inkshield: --frames: missing value"},
      {{"--frames="}, "inkshield: --frames: missing value"},
      {{"--data-dir", ""}, "inkshield: --data-dir: missing value"},
      {{"--frames", "abc"}, "inkshield: --frames: expected a whole number, got 'abc'"},
      {{"--frames", "-5"}, "inkshield: --frames: expected a whole number, got '-5'"},
      {{"--frames", "1.5"}, "inkshield: --frames: expected a whole number, got '1.5'"},
      {{"--frames", "+3"}, "inkshield: --frames: expected a whole number, got '+3'"},
      {{"--frames", "9223372036854775808"}, "inkshield: --frames: expected a whole number, got '9223372036854775808'"},
      {{"--seed", "18446744073709551616"}, "inkshield: --seed: expected a whole number, got '18446744073709551616'"},
      {{"--seed", "a\nb"}, "inkshield: --seed: expected a whole number, got 'a?b'"},
      {{"--headless=yes"}, "inkshield: --headless: takes no value"},
      {{"--frames", "1", "--frames", "2"}, "inkshield: --frames: given twice"},
      {{"play"}, "inkshield: unexpected argument 'play'"},
      {{"simulate", "verify-levels"}, "inkshield: unexpected argument 'verify-levels'"},
      {{"simulate", "--strokes", "s.json"}, "inkshield: simulate: missing --level"},
      {{"simulate", "--level", "3"}, "inkshield: simulate: missing --strokes"},
      {{"simulate", "--level", "0", "--strokes", "s"}, "inkshield: --level: expected a level number of 1 or more, got '0'"},
      {{"verify-levels", "--seeds", "0"}, "inkshield: --seeds: expected a whole number of 1 or more, got '0'"},
      {{"verify-levels", "--levels", "9-3"},
       "inkshield: --levels: expected a level or a range of levels FIRST-LAST, got '9-3'"},
      {{"verify-levels", "--levels", "0-3"},
       "inkshield: --levels: expected a level or a range of levels FIRST-LAST, got '0-3'"},
      {{"verify-levels", "--levels", "3-"},
       "inkshield: --levels: expected a level or a range of levels FIRST-LAST, got '3-'"},
      {{"simulate", "--level", "1", "--strokes", "s", "--levels", "1-2"},
       "inkshield: --levels: only with verify-levels"},
      {{"screenshot"}, "inkshield: screenshot: missing --out"},
      {{"screenshot", "--out", "shot.jpg"}, "inkshield: --out: expected a .png file name, got 'shot.jpg'"},
      {{"screenshot", "--out", ".png"}, "inkshield: --out: expected a .png file name, got '.png'"},
      {{"screenshot", "--out", "s.png", "--after", "-1"},
       "inkshield: --after: expected a number of seconds, 0 or more, got '-1'"},
      {{"screenshot", "--out", "s.png", "--after", "inf"},
       "inkshield: --after: expected a number of seconds, 0 or more, got 'inf'"},
      {{"screenshot", "--out", "s.png", "--after", "2s"},
       "inkshield: --after: expected a number of seconds, 0 or more, got '2s'"},
      {{"verify-levels", "--level", "3"}, "inkshield: --level: only with the game, simulate or screenshot"},
      {{"simulate", "--level", "1", "--strokes", "s", "--seeds", "3"}, "inkshield: --seeds: only with verify-levels"},
      {{"verify-levels", "--out", "x.png"}, "inkshield: --out: only with screenshot"},
      {{"screenshot", "--out", "t.png", "--thumbnail"}, "inkshield: screenshot: --thumbnail needs --level"},
      {{"verify-levels", "--thumbnail"}, "inkshield: --thumbnail: only with screenshot"},
      {{"autoplay"}, "inkshield: autoplay: missing --plays"},
      {{"autoplay", "--plays", "0"}, "inkshield: --plays: expected a whole number of 1 or more, got '0'"},
      {{"--journal", "j.txt"}, "inkshield: --journal: only with autoplay"},
      {{"verify-levels", "--startup-marks"}, "inkshield: --startup-marks: only with the game"},
      {{"--strokes", "s.json"}, "inkshield: --strokes needs --level"},
      {{"autoplay", "--plays", "1", "--strokes", "s.json"},
       "inkshield: --strokes: only with the game, simulate or screenshot"},
      {{"--ads", "always"}, "inkshield: --ads: expected one of fill, nofill, offline, slow, got 'always'"},
      {{"autoplay", "--plays", "1", "--ads", "Fill"}, "inkshield: --ads: expected one of fill, nofill, offline, slow, got 'Fill'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto result = CommandLine::Parse(c.args);
    // These checks are not fatal, so one wrong row does not hide the rows after it.
    EXPECT_EQ(result.outcome, Outcome::Error);
    EXPECT_EQ(result.exitCode, CommandLine::usageErrorExitCode);
    EXPECT_EQ(result.message, c.message);
  }
}

// Values of the right form that name nothing the game has: the game finds them out at its start, and a bad
// value is a bad value wherever it is found, with one line and exit code 2.
TEST(CommandLine, ValuesThatNameNothingGiveOneLineAndExitCodeTwo) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("inkshield-values-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Writes a small file and returns its path. The stream is a temporary that closes at the end of
  // its statement, so the text is on disk before the path is handed out.
  auto file = [&dir](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  // One stroke with no points. The file is well-formed, so the complaint is about element [0], not
  // about the syntax.
  const std::string empty = file("empty.json", "[[]]");
  // All three points lie beyond the right edge at x = 10.0125; the message is expected to name the
  // first, [0][0].
  const std::string far = file("far.json", "[[[3000, 0], [3001, 0], [3002, 0]]]");
  // The first point is inside and the second, at y = -18, is just below the edge at -17.8, so the
  // index in the message must be [0][1].
  const std::string below = file("below.json", "[[[0, 0], [0, -18]]]");
  // A stroke of one point inside the area, so in the row that uses it the level number is the only
  // thing wrong.
  const std::string tap = file("tap.json", "[[[0, 3]]]");
  // Lies in a folder that exists, so the output path gives no cause for complaint in the rows that
  // test something else.
  const std::string png = (dir / "shot.png").string();
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // Files named none.json and the folder "no" are not created above, which is what their rows rely
  // on. Level 101 is one past the last, and each command that takes a level must refuse it in the
  // same words.
  const std::vector<Case> cases{
      {{"--headless", "--frames", "1", "--level", "101"}, "inkshield: --level: there is no level 101 (levels 1 to 100)"},
      {{"simulate", "--level", "101", "--strokes", tap}, "inkshield: --level: there is no level 101 (levels 1 to 100)"},
      {{"screenshot", "--level", "101", "--out", png}, "inkshield: --level: there is no level 101 (levels 1 to 100)"},
      {{"verify-levels", "--levels", "101-102"}, "inkshield: --levels: there is no level 101 (levels 1 to 100)"},
      {{"simulate", "--level", "1", "--strokes", (dir / "none.json").string()},
       "inkshield: " + (dir / "none.json").string() + ": cannot be read"},
      {{"simulate", "--level", "1", "--strokes", empty}, "inkshield: " + empty + ": [0]: expected a stroke of at least one point"},
      {{"screenshot", "--level", "1", "--strokes", empty, "--out", png},
       "inkshield: " + empty + ": [0]: expected a stroke of at least one point"},
      {{"simulate", "--level", "1", "--strokes", far},
       "inkshield: " + far + ": [0][0]: (3000, 0) lies outside the drawing area, x from -10.0125 to 10.0125 and y from -17.8 to 17.8"},
      {{"screenshot", "--level", "1", "--strokes", below, "--out", png},
       "inkshield: " + below + ": [0][1]: (0, -18) lies outside the drawing area, x from -10.0125 to 10.0125 and y from -17.8 to 17.8"},
      {{"screenshot", "--scene", "Nowhere", "--out", png}, "inkshield: screenshot: no scene named 'Nowhere'"},
      {{"screenshot", "--out", (dir / "no" / "shot.png").string()}, "inkshield: --out: there is no folder " + (dir / "no").string()},
      {{"autoplay", "--plays", "1", "--journal", (dir / "no" / "j.txt").string()},
       "inkshield: --journal: cannot open " + (dir / "no" / "j.txt").string()},
      {{"--headless", "--frames", "1", "--settings", (dir / "none.json").string()},
       "inkshield: --settings: " + (dir / "none.json").string() + ": no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // The line break after the text requires the message to end there, while other output may come
    // before or after it.
    test::ExpectAppExit(c.args, CommandLine::usageErrorExitCode, ::testing::HasSubstr(c.line + "\n"));
  }
  // With an error code passed in, a failed clean-up does not throw and so cannot fail the test.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(CommandLine, HelpGivesTheUsageAndExitCodeZero) {
  // Help wins over what would otherwise be an error: "simulate --help" lacks the level and strokes
  // that simulate demands. It is also found after other options and their values.
  const std::vector<std::vector<std::string>> cases{{"--help"}, {"-h"}, {"simulate", "--help"}, {"--frames", "3", "-h"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto result = CommandLine::Parse(args);
    EXPECT_EQ(result.outcome, Outcome::Help);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.message, CommandLine::Usage());
  }
}

TEST(CommandLine, UsageNamesEveryCommandAndOption) {
  const std::string usage = CommandLine::Usage();
  // The space in "--seed " matters: without it the entry for --seeds would satisfy the search and
  // a missing --seed would go unnoticed.
  for (const char* word : {"simulate", "verify-levels", "screenshot", "--headless", "--frames", "--seed ", "--data-dir",
                           "--settings", "--ads", "--help", "-h", "--level", "--strokes", "--seeds", "--out",
                           "--scene", "--after", "--startup-marks", "--levels", "nofill"})
    EXPECT_NE(usage.find(word), std::string::npos) << word;
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
  // The argv form takes pointers to writable characters, so the words live in named strings that
  // outlast the call.
  std::string program = "inkshield", sub = "verify-levels", flag = "--seeds", value = "4";
  char* argv[] = {program.data(), sub.data(), flag.data(), value.data()};
  // The count of 4 includes the program name. Were it not skipped, "inkshield" would be parsed as
  // an argument and the outcome would not be Run.
  const auto result = CommandLine::Parse(4, argv);
  ASSERT_EQ(result.outcome, Outcome::Run) << result.message;
  EXPECT_EQ(result.commandLine.command, Command::VerifyLevels);
  EXPECT_EQ(result.commandLine.seeds, 4);
}

}  // namespace
}  // namespace ink
