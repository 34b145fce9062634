/*
 * Tests the two halves of opening an address outside the game. Open is checked against a launcher
 * that only notes what it is given, so no browser starts. LaunchProgram is called directly with a
 * real script, or with a path that does not exist, and judged by the file the script leaves or by
 * the captured log.
 */
#include "platform/services/ExternalOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/LogCapture.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

class ExternalOpenerTest : public ::testing::Test {
 protected:
  ExternalOpenerTest() {
    ExternalOpener::SetLauncher([this](const std::string& address) { opened_.push_back(address); });
  }
  ~ExternalOpenerTest() override {
    // The launcher holds a pointer to this fixture, so it must be replaced before the fixture is
    // gone.
    ExternalOpener::SetLauncher({});
    fs::remove_all(dir_);
  }

  // A stand-in opener that writes the one argument it got, then renames it into place so a reader sees all or
  // nothing.
  fs::path RecordingScript() {
    fs::create_directories(dir_);
    const fs::path script = dir_ / "opener.sh";
    // Writes the argument count, a bar and the first argument, so an address split at its space
    // would show a count above 1.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    chmod(script.c_str(), 0755);
    return script;
  }

  LogCapture log_;
  std::vector<std::string> opened_;
  fs::path dir_ = fs::temp_directory_path() / ("inkshield-opener-" + std::to_string(getpid()));
};

TEST_F(ExternalOpenerTest, OnlyWebAddressesAreHandedOn) {
  struct Case {
    const char* address;
    bool opens;
  };
  // The scheme matches in either case, and a scheme with nothing after it is refused.
  const Case cases[] = {
      {"https://apps.example.test/inkshield", true},
      {"HTTP://example.test/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    opened_.clear();
    log_.Clear();
    ExternalOpener::Open(c.address);
    EXPECT_EQ(opened_, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{}) << c.address;
    EXPECT_EQ(log_.ContainsSubstring("only http and https addresses open"), !c.opens) << c.address;
  }
}

TEST_F(ExternalOpenerTest, AddressReachesTheProgramAsOneArgumentUntouchedByAnyShell) {
  const fs::path script = RecordingScript();
  // A shell would split this at the space and the semicolon and run touch, leaving a file named
  // pwned.
  const std::string address = "https://example.test/a b?x=1&y=$(touch pwned);z=`id`|w";
  ExternalOpener::LaunchProgram(script.string(), address);
  // The opener runs detached; wait for its record, bounded in wall time.
  const fs::path out = script.string() + ".out";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  std::stringstream recorded;
  recorded << std::ifstream(out).rdbuf();
  EXPECT_EQ(recorded.str(), "1|" + address);
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(ExternalOpenerTest, AProgramThatCannotStartIsLoggedNotRaised) {
  // This test never creates dir_, so the path cannot exist. The log is read straight after the
  // call, so the failure must be reported before LaunchProgram returns.
  ExternalOpener::LaunchProgram((dir_ / "no-such-opener").string(), "https://example.test/");
  EXPECT_TRUE(log_.ContainsSubstring("cannot start")) << "the exec failure comes back through the pipe";
}

}  // namespace
}  // namespace ink
