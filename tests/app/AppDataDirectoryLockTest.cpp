#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/store/DataDirectoryLock.h"
#include "platform/store/KeyValueStore.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kOfflineSettings = fs::path(INK_DATA_DIR).parent_path() / "tests" / "data" / "offline-settings.json";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of `dir` with its bytes, so that a run that must not touch the directory can be checked whole.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = ReadBytes(entry.path());
  return files;
}

// A second game, or a tool, started on a data directory that a running game holds (the test plays that game:
// it holds the lock itself). Each run is a child process, so that nothing it sets up outlives the case.
class AppDataDirectoryLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("inkshield-applock-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(root_);
    std::ofstream(root_ / "strokes.json") << "[]";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Runs the program with `args` in a child process.
  static void ExpectRun(const std::vector<std::string>& args, int exitCode,
                        ::testing::Matcher<const std::string&> stderrText) {
    CommandLine::ParseResult parsed = CommandLine::Parse(args);
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.message;
    EXPECT_EXIT(
        {
          // A window run shows its message box; with no display to reach, it cannot wait for a click here.
          unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
          App app(parsed.commandLine);
          std::_Exit(app.Run());
        },
        ::testing::ExitedWithCode(exitCode), stderrText);
  }

  fs::path root_;
};

TEST_F(AppDataDirectoryLockTest, ASecondProgramOnAHeldDataDirectoryStopsWithOneLineAndTouchesNothing) {
  const fs::path data = root_ / "data";
  // The first game's save: it has just won level 41.
  ASSERT_TRUE(KeyValueStore::Open(data));
  KeyValueStore::SetString("InitDataUser", "true");
  KeyValueStore::SetInt("Level", 42);
  KeyValueStore::Close();
  DataDirectoryLock firstGame;
  std::string problem;
  ASSERT_EQ(firstGame.Acquire(data, problem), DataDirectoryLock::Outcome::Held) << problem;
  const std::map<std::string, std::string> before = Snapshot(data);

  const std::string d = data.string(), settings = kOfflineSettings.string(), out = (root_ / "shot.png").string(),
                    strokes = (root_ / "strokes.json").string();
  const std::vector<std::vector<std::string>> runs = {
      {"--data-dir", d, "--frames", "1", "--settings", settings},  // the game in a window
      {"--headless", "--frames", "1", "--data-dir", d, "--settings", settings},
      {"simulate", "--level", "1", "--strokes", strokes, "--data-dir", d, "--settings", settings},
      {"verify-levels", "--seeds", "1", "--levels", "1-1", "--data-dir", d, "--settings", settings},
      {"screenshot", "--out", out, "--data-dir", d, "--settings", settings},
      {"autoplay", "--plays", "1", "--data-dir", d, "--settings", settings},
  };
  const std::string line = "inkshield: the data directory '" + d + "' is in use by another game (process " +
                           std::to_string(getpid()) + "); close that one first\n";
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args.front());
    ExpectRun(args, 1, ::testing::StrEq(line));
    EXPECT_TRUE(Snapshot(data) == before) << "the held directory was written";
    EXPECT_FALSE(fs::exists(out));
  }
}

// The game holds its data directory from its first moment to its end, and lets go of it then.
TEST_F(AppDataDirectoryLockTest, TheGameHoldsItsDataDirectoryUntilItEnds) {
  const fs::path data = root_ / "data";
  CommandLine::ParseResult parsed = CommandLine::Parse(
      {"--headless", "--frames", "30", "--data-dir", data.string(), "--settings", kOfflineSettings.string()});
  ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.message;
  // Exit code 10 + what went wrong, or 0.
  EXPECT_EXIT(
      {
        auto app = std::make_unique<App>(parsed.commandLine);
        if (app->Run() != 0) std::_Exit(11);
        DataDirectoryLock second;
        std::string problem;
        if (second.Acquire(data, problem) != DataDirectoryLock::Outcome::InUse) std::_Exit(12);
        app.reset();
        std::_Exit(second.Acquire(data, problem) == DataDirectoryLock::Outcome::Held ? 0 : 13);
      },
      ::testing::ExitedWithCode(0), ::testing::_);
}

// A tool without --data-dir keeps its store in memory: the player's game running meanwhile is no reason to stop.
TEST_F(AppDataDirectoryLockTest, AToolWithoutADataDirectoryIgnoresThePlayersGame) {
  const fs::path home = root_ / "xdg";
  DataDirectoryLock playersGame;
  std::string problem;
  ASSERT_EQ(playersGame.Acquire(home / "inkshield", problem), DataDirectoryLock::Outcome::Held) << problem;
  const std::map<std::string, std::string> before = Snapshot(home);
  CommandLine::ParseResult parsed =
      CommandLine::Parse({"verify-levels", "--seeds", "1", "--levels", "1-1", "--settings", kOfflineSettings.string()});
  ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.message;
  EXPECT_EXIT(
      {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        App app(parsed.commandLine);
        std::_Exit(app.Run());
      },
      ::testing::ExitedWithCode(0), ::testing::Not(HasSubstr("in use by another game")));
  EXPECT_TRUE(Snapshot(home) == before) << "the player's directory was written";
}

}  // namespace
}  // namespace ink
