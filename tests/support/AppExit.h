#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

namespace ink::test {

// Runs the game binary's own path, command line to exit code, in a child process, and expects the exit code and
// what it wrote; stdout is sent to stderr, so that a tool's last line can be matched too. The probe goes to a
// closed loopback port unless the arguments name their own settings.
inline void ExpectAppExit(std::vector<std::string> args, int exitCode, ::testing::Matcher<const std::string&> output) {
  if (std::find(args.begin(), args.end(), "--settings") == args.end()) {
    args.push_back("--settings");
    args.push_back((std::filesystem::path(INK_DATA_DIR).parent_path() / "tests" / "data" / "offline-settings.json").string());
  }
  const CommandLine::ParseResult parsed = CommandLine::Parse(args);
  ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.message;
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        int code = 0;
        {
          App app(parsed.commandLine);
          code = app.Run();
        }
        std::fflush(stdout);
        std::_Exit(code);
      },
      ::testing::ExitedWithCode(exitCode), output);
}

}  // namespace ink::test
