#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ink {

// The game binary's arguments, parsed into plain values. Global options may appear anywhere, before or after the
// command; each option may be given once. Values are checked for form, and an ad profile against the game's few
// names: what the others name (a level, a file, a scene) is checked by whoever uses them, who exits with
// usageErrorExitCode too when it names nothing.
class CommandLine {
 public:
  enum class Command { Play, Simulate, VerifyLevels, Screenshot, Autoplay };
  enum class Outcome { Run, Help, Error };
  struct ParseResult;

  static constexpr int usageErrorExitCode = 2;
  static constexpr int defaultSeeds = 20;

  // argv[0] is the program's own name and is skipped.
  static ParseResult Parse(int argc, char** argv);
  static ParseResult Parse(const std::vector<std::string>& args);
  static std::string Usage();

  bool operator==(const CommandLine&) const = default;

  Command command = Command::Play;
  bool headless = false;                    // every command but Play runs headless
  std::optional<int64_t> frames;            // stop after this many frames
  std::optional<uint64_t> seed;             // the engine's random seed
  std::optional<std::string> dataDir;       // where the store and the player's settings live
  std::optional<std::string> settingsFile;  // settings layered over the bundled ones
  std::optional<std::string> adsProfile;    // overrides the settings' ad profile
  std::optional<int> level;                 // the game (open this level), simulate (required), screenshot
  std::optional<std::string> strokesFile;   // simulate (required), screenshot
  int seeds = defaultSeeds;                 // verify-levels: seeds per level
  std::optional<int> firstLevel;            // verify-levels --levels A-B: only levels A to B
  std::optional<int> lastLevel;
  std::optional<std::string> outFile;       // screenshot (required), a .png
  std::optional<std::string> scene;         // screenshot: scene to build
  std::optional<double> afterSeconds;       // screenshot: game time to run before the capture
  bool thumbnail = false;                   // screenshot: the level's scene without the HUD, a quarter the size
  std::optional<int> plays;                 // autoplay (required): levels to play to their outcome
  std::optional<std::string> journalFile;   // autoplay: where every store write is journalled
  bool startupMarks = false;                // the game: print start-up marks, stop at the home scene
};

struct CommandLine::ParseResult {
  Outcome outcome = Outcome::Error;
  CommandLine commandLine;                  // meaningful when outcome is Run
  std::string message;                      // the usage text for Help, one line for Error
  int exitCode = usageErrorExitCode;        // what the program returns when it does not run
};

}  // namespace ink
