/*
 * Starts the real program on a copy of its data folder with one file broken, and expects it to
 * stop with a message naming that file and the problem. A table of malformations supplies the
 * cases: each row holds a function that damages a file and the text that must follow the file's
 * path. The fixture builds the copy, the test applies the damage, and only then does a child
 * process run the program, so its exit code and stderr can be checked. Two further cases start an
 * undamaged copy, one of them with data directories that cannot be written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;

const fs::path kContent = INK_DATA_DIR;
const fs::path kOfflineSettings = kContent.parent_path() / "tests" / "data" / "offline-settings.json";

// A file that cannot be opened reads as empty text, not as an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Leaves a plain file at `path`, whether a link stood there or nothing at all, as with the
// player's settings, which do not exist until a case writes them.
void WriteText(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::remove(path, ec);  // a link into the real data folder must not be written through
  std::ofstream(path, std::ios::binary) << text;
}

// One broken data file. `file` is relative to the content folder, or to the player's data directory when
// `inDataDir`; the run must stop with "<file>: <expected>" on stderr.
struct Malformation {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  const char* file;
  // Receives the full path of the file, already resolved against the right folder.
  std::function<void(const fs::path&)> breakIt;
  // Matched as part of stderr, so it may stop before the end of the message, but it must start
  // right after the file's path.
  std::string expected;
  bool inDataDir = false;
};

// GoogleTest finds this by its name and argument types, and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Malformation& m, std::ostream* out) { *out << m.name; }

// Takes away the link only: fs::remove does not follow it, so the shipped file stays.
std::function<void(const fs::path&)> Remove() {
  return [](const fs::path& path) { fs::remove(path); };
}

// The link has to go first, since a directory cannot be created under a name that is taken. The
// path then exists but is no regular file, which is a different problem from a missing one.
std::function<void(const fs::path&)> MakeDirectory() {
  return [](const fs::path& path) {
    fs::remove(path);
    fs::create_directory(path);
  };
}

// The text is captured by value because the function runs long after the call that built the table
// row has returned.
std::function<void(const fs::path&)> Replace(std::string text) {
  return [text](const fs::path& path) { WriteText(path, text); };
}

// JSON nested `depth` deep, {"a": [[[...]]]}: small, yet past any parser's or printer's recursion.
std::string Nested(size_t depth) { return R"({"a": )" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// The shipped content of the file (or an empty object for the player's own settings) with trailing spaces, still
// valid JSON, until it holds more than `limit` bytes.
std::function<void(const fs::path&)> PadPast(size_t limit) {
  return [limit](const fs::path& path) {
    std::string text = fs::exists(path) ? ReadText(path) : "{}";
    // One byte past the limit is the smallest size that must be refused: for a limit of 65536 the
    // file gets 65537 bytes.
    text.resize(limit + 1, ' ');
    WriteText(path, text);
  };
}

// Edits the shipped content of the file (or an empty object for the player's own settings).
std::function<void(const fs::path&)> Edit(std::function<void(Json&)> change) {
  return [change](const fs::path& path) {
    // Starting from an empty object lets a change name nested members that are not there yet:
    // setting ads.profile to 1 yields {"ads": {"profile": 1}}. The ordered JSON type keeps the
    // members of a shipped file in their order.
    Json json = fs::exists(path) ? Json::parse(ReadText(path)) : Json::object();
    change(json);
    WriteText(path, json.dump(1));
  };
}

// Builds the table, grouped by the file that is broken. Nothing is touched here: the rows only
// hold functions, which the test calls once its own copy of the folder exists.
std::vector<Malformation> Malformations() {
  // The bracket that passes the limit of 64 levels: the object is the first level, the arrays start at column 7.
  const std::string tooDeep = "nested deeper than 64 levels at line 1, column 70";
  // Both limits are repeated from the program under test and go into the padding as well as the
  // expected texts, so a changed limit there has to be changed here too.
  const size_t dataFileLimit = 1024 * 1024;
  const size_t settingsLimit = 64 * 1024;
  const std::string tooLargeData = "larger than " + std::to_string(dataFileLimit) + " bytes";
  const std::string tooLargeSettings = "larger than " + std::to_string(settingsLimit) + " bytes";
  // Sets a whole top-level member, whether or not the shipped file has it. The two pointers are
  // kept until the case runs, so only string literals may be passed.
  auto setJson = [](const char* member, const char* text) {
    return Edit([member, text](Json& j) { j[member] = Json::parse(text); });
  };
  // Many out-of-range rows go just one step too far, such as 11 strokes where 10 are allowed. A
  // message quotes a number as JSON prints it: 3000 is an integer and stays 3000, while 1e6 is a
  // floating-point value and appears as 1000000.0. Indexes count from 0, so erasing row 99 of the
  // list removes the hundredth and leaves 99. The rows ending in `true` break the player's own
  // settings.json, not the bundled one of the same name.
  return {
      // A level file.
      {"LevelMissing", "levels/level_7.json", Remove(),
       "no such file, but level_8.json exists (levels are numbered 1, 2, 3 ... without gaps)"},
      // The last level: no later file shows the gap, the level list still names it.
      {"LastLevelMissing", "levels/level_100.json", Remove(), "no such file"},
      {"LevelEmpty", "levels/level_7.json", Replace(""), "not valid JSON: parse error at line 1, column 1"},
      {"LevelNotJson", "levels/level_7.json", Replace("level seven"),
       "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - invalid literal"},
      {"LevelIsADirectory", "levels/level_7.json", MakeDirectory(), "not a regular file"},
      {"LevelNotAnObject", "levels/level_7.json", Replace("[7]"), "expected an object"},
      {"LevelWrongType", "levels/level_7.json", Edit([](Json& j) { j["tuning"]["countDrawLineMax"] = "1"; }),
       "tuning.countDrawLineMax: expected a whole number"},
      {"LevelMissingField", "levels/level_7.json", Edit([](Json& j) { j.erase("dogs"); }), "dogs: missing"},
      {"LevelOutOfRange", "levels/level_7.json", Edit([](Json& j) { j["tuning"]["countDrawPointsMax"] = 1u << 31; }),
       "tuning.countDrawPointsMax: expected a whole number from 2 to 1000, got 2147483648"},
      {"LevelBeesPerHiveAboveTheCap", "levels/level_7.json",
       Edit([](Json& j) { j["tuning"]["countEnemyEachHold"] = 100000; }),
       "tuning.countEnemyEachHold: expected a whole number from 0 to 20, got 100000"},
      {"LevelStrokesAboveTheCap", "levels/level_7.json", Edit([](Json& j) { j["tuning"]["countDrawLineMax"] = 11; }),
       "tuning.countDrawLineMax: expected a whole number from 1 to 10, got 11"},
      {"LevelStarThresholdAboveTheCap", "levels/level_7.json", Edit([](Json& j) { j["tuning"]["max3Star"] = 1001; }),
       "tuning.max3Star: expected a whole number from 0 to 1000, got 1001"},
      {"LevelCameraTooWide", "levels/level_7.json", setJson("camera", R"({"orthographicSize": 1000})"),
       "camera.orthographicSize: expected a number from 0.5 to 20, got 1000"},
      {"LevelDogFarOutside", "levels/level_7.json", Edit([](Json& j) { j["dogs"][0]["x"] = 3000; }),
       "dogs[0].x: expected a number from -50 to 50, got 3000"},
      {"LevelHiveSpawnFarOutside", "levels/level_7.json", Edit([](Json& j) { j["hives"][0]["spawnY"] = -1e30; }),
       "hives[0].spawnY: expected a number from -50 to 50, got -1e+30"},
      {"LevelBlockTooWide", "levels/level_7.json", Edit([](Json& j) { j["blocks"][0]["w"] = 1e6; }),
       "blocks[0].w: expected a number from 0 to 50, got 1000000.0"},
      {"LevelBlockTurnedTooFar", "levels/level_7.json", Edit([](Json& j) { j["blocks"][0]["angle"] = 1e9; }),
       "blocks[0].angle: expected a number from -360 to 360, got 1000000000.0"},
      {"LevelWaterTooDeep", "levels/level_7.json", setJson("water", R"([{"x": 0, "y": -6, "w": 3, "h": 51}])"),
       "water[0].h: expected a number from 0 to 50, got 51"},
      {"LevelBoxFarOutside", "levels/level_7.json", setJson("boxes", R"([{"x": 0, "y": 60}])"),
       "boxes[0].y: expected a number from -50 to 50, got 60"},
      {"LevelBallTooLarge", "levels/level_7.json", setJson("balls", R"([{"x": 0, "y": 0, "r": 10.5}])"),
       "balls[0].r: expected a number from 0 to 10, got 10.5"},
      {"LevelHintPointFarOutside", "levels/level_7.json", Edit([](Json& j) { j["hint"][0][3] = Json::parse("[3000, 0]"); }),
       "hint[0][3]: expected coordinates from -50 to 50"},
      {"LevelTooLarge", "levels/level_7.json", PadPast(dataFileLimit), tooLargeData},
      {"LevelNestedTooDeep", "levels/level_7.json", Replace(Nested(100000)), tooDeep},
      {"LevelWrongNumber", "levels/level_7.json", Edit([](Json& j) { j["level"] = 8; }),
       "level: expected 7, as the file name says"},
      {"LevelWrongStrokeCount", "levels/level_7.json", Edit([](Json& j) { j["hint"].push_back(j["hint"][0]); }),
       "hint: expected 1 strokes, as many as tuning.countDrawLineMax"},
      // The level list.
      {"ListMissing", "levels/level_list.json", Remove(), "no such file"},
      {"ListEmpty", "levels/level_list.json", Replace(""), "parse error at line 1, column 1"},
      {"ListNotJson", "levels/level_list.json", Replace("{rows}"), "parse error at line 1, column 2"},
      {"ListRowsNotAList", "levels/level_list.json", Replace(R"({"rows": {}})"), "rows: expected an array"},
      {"ListWrongType", "levels/level_list.json", Edit([](Json& j) { j["rows"][4]["isUnlock"] = "no"; }),
       "rows[4].isUnlock: expected true or false"},
      {"ListMissingField", "levels/level_list.json", Edit([](Json& j) { j["rows"][4].erase("nameScene"); }),
       "rows[4].nameScene: missing"},
      {"ListOutOfRange", "levels/level_list.json", Edit([](Json& j) { j["rows"][9]["starCollect"] = 4; }),
       "rows[9].starCollect: expected a whole number from 0 to 3"},
      {"ListTooFewRows", "levels/level_list.json", Edit([](Json& j) { j["rows"].erase(99); }),
       "rows: expected at least 100 rows (levels 1 to 100), found 99"},
      {"ListTooLarge", "levels/level_list.json", PadPast(dataFileLimit), tooLargeData},
      {"ListNestedTooDeep", "levels/level_list.json", Replace(Nested(100000)), tooDeep},
      {"ListSceneWithoutLevelFile", "levels/level_list.json", Edit([](Json& j) { j["rows"][6]["nameScene"] = "Level7b"; }),
       "rows[6].nameScene: no scene named 'Level7b'"},
      // The bundled settings.
      {"SettingsMissing", "settings.json", Remove(), "no such file"},
      {"SettingsIsADirectory", "settings.json", MakeDirectory(), "not a regular file"},
      {"SettingsEmpty", "settings.json", Replace(""), "parse error at line 1, column 1"},
      {"SettingsNotJson", "settings.json", Replace("ads = fill"), "parse error at line 1, column 1"},
      {"SettingsWrongType", "settings.json", Edit([](Json& j) { j["network"]["timeoutSeconds"] = "10"; }),
       "network.timeoutSeconds: expected a number"},
      {"SettingsMissingField", "settings.json", Edit([](Json& j) { j["store"].erase("pageUrl"); }),
       "store.pageUrl: missing"},
      {"SettingsOutOfRange", "settings.json", Edit([](Json& j) { j["network"]["timeoutSeconds"] = 0; }),
       "network.timeoutSeconds: expected a number of seconds from 1 to 120"},
      {"SettingsTimeOutOverflows", "settings.json", Edit([](Json& j) { j["network"]["timeoutSeconds"] = 1e300; }),
       "network.timeoutSeconds: expected a number of seconds from 1 to 120"},
      {"SettingsCacheLifetimeAboveAWeek", "settings.json",
       Edit([](Json& j) { j["remoteConfig"]["cacheLifetimeSeconds"] = 604801; }),
       "remoteConfig.cacheLifetimeSeconds: expected a whole number of seconds from 0 to 604800"},
      {"SettingsTooLarge", "settings.json", PadPast(settingsLimit), tooLargeSettings},
      // Under the size limit: the nesting alone is refused.
      {"SettingsNestedTooDeep", "settings.json", Replace(Nested(30000)), tooDeep},
      // The player's own settings file.
      {"UserSettingsEmpty", "settings.json", Replace(""), "parse error at line 1, column 1", true},
      {"UserSettingsNotAnObject", "settings.json", Replace("true"), "expected a JSON object", true},
      {"UserSettingsWrongType", "settings.json", Edit([](Json& j) { j["ads"]["profile"] = 1; }),
       "ads.profile: expected a string", true},
      {"UserSettingsOutOfRange", "settings.json", Edit([](Json& j) { j["ads"]["profile"] = "always"; }),
       "ads.profile: expected one of", true},
      {"UserSettingsTimeOutBelowASecond", "settings.json", Edit([](Json& j) { j["network"]["timeoutSeconds"] = 0.5; }),
       "network.timeoutSeconds: expected a number of seconds from 1 to 120", true},
      {"UserSettingsTooLarge", "settings.json", PadPast(settingsLimit), tooLargeSettings, true},
      {"UserSettingsNestedTooDeep", "settings.json", Replace(Nested(30000)), tooDeep, true},
      // The sound list.
      {"SoundsMissing", "sounds/sound_list.json", Remove(), "no such file"},
      {"SoundsEmpty", "sounds/sound_list.json", Replace(""), "parse error at line 1, column 1"},
      {"SoundsWrongType", "sounds/sound_list.json", Edit([](Json& j) { j["rows"][1]["name"] = 2; }),
       "rows[1].name: expected a string"},
      {"SoundsMissingField", "sounds/sound_list.json", Edit([](Json& j) { j["rows"][2].erase("file"); }),
       "rows[2].file: missing"},
      {"SoundsOutOfRange", "sounds/sound_list.json", Edit([](Json& j) { j["rows"][0]["list"] = "voice"; }),
       "rows[0].list: expected \"music\" or \"effects\""},
      {"SoundsTooLarge", "sounds/sound_list.json", PadPast(dataFileLimit), tooLargeData},
      {"SoundsNestedTooDeep", "sounds/sound_list.json", Replace(Nested(100000)), tooDeep},
      {"SoundsClipMissing", "sounds/sound_list.json",
       Edit([](Json& j) { j["rows"][3]["file"] = "sounds/Missing.wav"; }), "rows[3].file: no such file in "},
  };
}

// The real start-up on a copy of the data folder, every file a link to the shipped one until a case replaces it.
// It runs in a child process, so that nothing it sets up outlives the case.
class StartUpOnCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test is named like "EndsStartUpNamingFileFieldAndProblem/LevelEmpty"; its
    // slash would split the folder name into two levels.
    for (char& c : name)
      if (c == '/') c = '-';
    root_ = fs::temp_directory_path() / ("inkshield-startup-" + std::to_string(getpid()) + "-" + name);
    std::error_code ec;
    // Clears what an earlier run with the same process id may have left, since creating a link
    // over an existing one would fail.
    fs::remove_all(root_, ec);
    fs::create_directories(root_ / "data");
    fs::create_directories(content());
    // Directories are made for real and only files are linked, so a case can replace one file
    // without reaching the shipped folder. The iterator yields a directory before its contents, so
    // the parent of each link already exists.
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
      const fs::path copy = content() / fs::relative(entry.path(), kContent);
      if (entry.is_directory()) fs::create_directories(copy);
      else fs::create_symlink(entry.path(), copy);
    }
  }

  void TearDown() override {
    std::error_code ec;
    // Without write permission the directory could not be emptied. Cases that never made it only
    // leave an error in `ec`, which is ignored.
    fs::permissions(root_ / "readonly", fs::perms::owner_all, ec);
    // Links are removed without being followed, so the shipped files survive the clean-up.
    fs::remove_all(root_, ec);
  }

  fs::path content() const { return root_ / "content"; }

  void ExpectRun(const fs::path& dataDir, int frames, int exitCode, ::testing::Matcher<const std::string&> stderrText) {
    // Parsed in the parent process, so that wrong arguments show up as a failed assertion here and
    // not as an unexpected exit code of the child.
    CommandLine::ParseResult parsed =
        CommandLine::Parse({"--headless", "--frames", std::to_string(frames), "--data-dir", dataDir.string(),
                            "--settings", kOfflineSettings.string()});
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.message;
    // The statement runs in the child, whose stderr is what the matcher sees. std::_Exit hands
    // over the result of Run at once, without running destructors or exit handlers in the copied
    // test process.
    EXPECT_EXIT(
        {
          App app(parsed.commandLine, content());
          std::_Exit(app.Run());
        },
        ::testing::ExitedWithCode(exitCode), stderrText);
  }

  fs::path root_;
};

// Adds the table row to the fixture. The cases without a malformation use the base class directly,
// as they have no parameter to read.
class BadDataStartUpTest : public StartUpOnCopyTest, public ::testing::WithParamInterface<Malformation> {};

TEST_P(BadDataStartUpTest, EndsStartUpNamingFileFieldAndProblem) {
  const Malformation& m = GetParam();
  // The same relative name can mean two files: "settings.json" is the bundled one under content,
  // or the player's own under data.
  const fs::path file = (m.inDataDir ? root_ / "data" : content()) / m.file;
  m.breakIt(file);
  // For LevelMissingField the text sought is "inkshield: ", the full path of level_7.json, then ":
  // dogs: missing". The full path also proves which of the two settings files was blamed.
  ExpectRun(root_ / "data", 1, 1, HasSubstr("inkshield: " + file.string() + ": " + m.expected));
}

// Names each case after its row instead of its index, so that adding a row does not rename the
// others.
INSTANTIATE_TEST_SUITE_P(Files, BadDataStartUpTest, ::testing::ValuesIn(Malformations()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The copy itself is sound: without a malformation the same start-up runs and exits cleanly.
TEST_F(StartUpOnCopyTest, IntactCopyRuns) { ExpectRun(root_ / "data", 1, 0, ::testing::_); }

// A data directory the game cannot use: it plays on, in memory, and says so once.
TEST_F(StartUpOnCopyTest, UnusableDataDirectoryIsToldOnceAndPlayGoesOn) {
  // A plain file stands where a parent directory is needed, so "file/data" can never be created.
  std::ofstream(root_ / "file") << "in the way";
  fs::path readOnly = root_ / "readonly";
  fs::create_directories(readOnly);
  // Can be entered and listed but takes no new files.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  // Permissions do not stop root; a directory of /proc refuses new files to everyone.
  if (access(readOnly.c_str(), W_OK) == 0) readOnly = "/proc/self";
  // Covers a directory that cannot be created and one that exists but refuses writing. The list is
  // built here, after `readOnly` has its final value.
  for (const fs::path& dir : {root_ / "file" / "data", readOnly}) {
    SCOPED_TRACE(dir.string());
    auto toldOnce = [dir](const std::string& text) {
      size_t mentions = 0;
      // Counts how often the directory's path occurs anywhere in stderr, so a second message about
      // it fails the case even if it is worded differently.
      for (size_t at = text.find(dir.string()); at != std::string::npos; at = text.find(dir.string(), at + 1)) ++mentions;
      return mentions == 1 && text.find("kept in memory only") != std::string::npos;
    };
    // 120 frames instead of one give a message that is repeated during play the time to appear.
    // Exit code 0 shows that the run went on to its end.
    ExpectRun(dir, 120, 0, ::testing::Truly(toldOnce));
  }
}

}  // namespace
}  // namespace ink
