#include "app/App.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppExit.h"

namespace ink::test {
namespace {

namespace fs = std::filesystem;

// simulate's last line says what the countdown decided; when drawing never ended there was no countdown, and
// nothing was lost.
TEST(AppSimulate, LastLineIsTheOutcomeOrUndecided) {
  const fs::path dir = fs::temp_directory_path() / ("inkshield-simulate-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ifstream levelFile(fs::path(INK_DATA_DIR) / "levels" / "level_1.json");
  const std::string hint = nlohmann::json::parse(levelFile)["hint"].dump();
  struct Case {
    const char* name;
    std::string strokes;
    std::string lastLine;
  };
  const std::vector<Case> cases{
      {"the hint", hint, "outcome=win stars=3"},
      {"a stroke far from the dog", "[[[2, 5], [3, 5], [4, 5]]]", "outcome=loss"},
      {"no strokes", "[]", "outcome=undecided"},
      {"taps only", "[[[0, 3]], [[1, 3]]]", "outcome=undecided"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "strokes.json";
    std::ofstream(file) << c.strokes;
    // The log shares the stream; the outcome is the one line of its own that starts so.
    auto outcomeIs = [expected = c.lastLine](const std::string& text) {
      std::vector<std::string> outcomes;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("outcome=", 0) == 0) outcomes.push_back(line);
      return outcomes == std::vector<std::string>{expected};
    };
    ExpectAppExit({"simulate", "--level", "1", "--strokes", file.string()}, 0, ::testing::Truly(outcomeIs));
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace ink::test
