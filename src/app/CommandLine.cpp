/*
 * Turns the program's arguments into a CommandLine, the help text or a one-line usage error. Parse
 * walks the arguments once: a bare word names the command, and anything else is looked up in the
 * option table, given its value and handed to Apply, which checks the form and stores it. Checks
 * that depend on the command wait until the walk is over, because the command may come after its
 * options. The first problem found ends the parse, so an error result never carries a half-filled
 * command line.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "platform/engine/TextParse.h"
#include "platform/services/Settings.h"

namespace ink {

namespace {

using Command = CommandLine::Command;

// Which commands an option belongs to, as a bit set over Command.
constexpr unsigned Bit(Command c) { return 1u << static_cast<unsigned>(c); }
// A new command has to be added here too. Otherwise the global options are refused with it, and
// since their onlyWith text is empty the message would end at "only with ".
constexpr unsigned allCommands = Bit(Command::Play) | Bit(Command::Simulate) | Bit(Command::VerifyLevels) |
                                  Bit(Command::Screenshot) | Bit(Command::Autoplay);

// What an option means, apart from how it is spelt: "-h" and "--help" share one value, and the
// check for repeated options goes by this value and not by the name.
enum class Option {
  Headless, Frames, Seed, DataDir, Settings, Ads, Help, Level, Strokes, Seeds, Out, Scene, After, Thumbnail,
  Plays, Journal, StartupMarks, Levels
};

// One accepted spelling. The commands set decides whether the option is allowed, while onlyWith is
// just the wording of the refusal, so the two have to be changed together.
struct OptionEntry {
  std::string_view name;
  Option option;
  bool takesValue;
  unsigned commands;
  std::string_view onlyWith;  // the commands, in words, for an option given without one of them
};

// An option needs an entry here, a case in Apply and its lines in Usage, which is written by hand
// and not built from this table.
constexpr std::array<OptionEntry, 19> optionTable{{
    {"--headless", Option::Headless, false, allCommands, ""},
    {"--frames", Option::Frames, true, allCommands, ""},
    {"--seed", Option::Seed, true, allCommands, ""},
    {"--data-dir", Option::DataDir, true, allCommands, ""},
    {"--settings", Option::Settings, true, allCommands, ""},
    {"--ads", Option::Ads, true, allCommands, ""},
    {"--help", Option::Help, false, allCommands, ""},
    {"-h", Option::Help, false, allCommands, ""},
    {"--level", Option::Level, true, Bit(Command::Play) | Bit(Command::Simulate) | Bit(Command::Screenshot),
     "the game, simulate or screenshot"},
    {"--strokes", Option::Strokes, true, Bit(Command::Play) | Bit(Command::Simulate) | Bit(Command::Screenshot),
     "the game, simulate or screenshot"},
    {"--seeds", Option::Seeds, true, Bit(Command::VerifyLevels), "verify-levels"},
    {"--levels", Option::Levels, true, Bit(Command::VerifyLevels), "verify-levels"},
    {"--out", Option::Out, true, Bit(Command::Screenshot), "screenshot"},
    {"--scene", Option::Scene, true, Bit(Command::Screenshot), "screenshot"},
    {"--after", Option::After, true, Bit(Command::Screenshot), "screenshot"},
    {"--thumbnail", Option::Thumbnail, false, Bit(Command::Screenshot), "screenshot"},
    {"--plays", Option::Plays, true, Bit(Command::Autoplay), "autoplay"},
    {"--journal", Option::Journal, true, Bit(Command::Autoplay), "autoplay"},
    {"--startup-marks", Option::StartupMarks, false, Bit(Command::Play), "the game"},
}};

// Play has no word of its own; it is what runs when no command is named.
struct CommandName {
  std::string_view name;
  Command command;
};

constexpr std::array<CommandName, 4> commandNames{{
    {"simulate", Command::Simulate},
    {"verify-levels", Command::VerifyLevels},
    {"screenshot", Command::Screenshot},
    {"autoplay", Command::Autoplay},
}};

// Matches the whole name, so abbreviations such as "--see" are unknown. The pointer leads into the
// constant table and stays valid, which lets Parse collect entries by address.
const OptionEntry* FindOption(std::string_view name) {
  for (const auto& entry : optionTable)
    if (entry.name == name) return &entry;
  return nullptr;
}

// Arguments are echoed in the message; a control character must not break it over lines or into the terminal.
std::string Quoted(std::string_view text) {
  // The loop variable is unsigned so that bytes of 0x80 and up, as in UTF-8 names, pass through
  // unchanged; as signed chars they would be negative, fall below 0x20 and turn into '?'.
  std::string out = "'";
  for (unsigned char c : text) out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  return out + "'";
}

// The result's commandLine stays at its defaults; callers get the message and the usage exit code.
CommandLine::ParseResult Error(const std::string& message) {
  CommandLine::ParseResult result;
  result.outcome = CommandLine::Outcome::Error;
  result.message = "inkshield: " + message;
  result.exitCode = CommandLine::usageErrorExitCode;
  return result;
}

// "fill, nofill, ..." for messages and the usage text.
std::string AdProfiles() {
  std::string names;
  for (std::string_view name : Settings::adProfileNames) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

// Ignores the case of ASCII letters, so "shot.PNG" passes, and wants something before the
// extension: ".png" alone is four characters long and is refused.
bool EndsWithPng(std::string_view name) {
  constexpr std::string_view ext = ".png";
  if (name.size() <= ext.size()) return false;
  const std::string_view tail = name.substr(name.size() - ext.size());
  return std::equal(tail.begin(), tail.end(), ext.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
}

// Converts one option's value into the command line; an empty answer means it was taken.
std::string Apply(Option option, std::string_view name, const std::string& value, CommandLine& line) {
  // Every complaint starts with the name as it was typed, without any "=value" part.
  const std::string prefix = std::string(name) + ": ";
  switch (option) {
    case Option::Frames: {
      const auto n = TextParse::Digits(value);
      // Parsed as unsigned but stored as signed, so the upper bound has to be checked before the
      // cast. Zero is accepted here, unlike for levels, seeds and plays.
      if (!n || *n > uint64_t(std::numeric_limits<int64_t>::max()))
        return prefix + "expected a whole number, got " + Quoted(value);
      line.frames = static_cast<int64_t>(*n);
      return "";
    }
    case Option::Seed: {
      // The seed field is itself a uint64_t, so no narrower range is checked.
      const auto n = TextParse::Digits(value);
      if (!n) return prefix + "expected a whole number, got " + Quoted(value);
      line.seed = *n;
      return "";
    }
    case Option::Level: {
      const auto n = TextParse::Digits(value);
      if (!n || *n < 1 || *n > uint64_t(std::numeric_limits<int>::max()))
        return prefix + "expected a level number of 1 or more, got " + Quoted(value);
      line.level = static_cast<int>(*n);
      return "";
    }
    case Option::Seeds:
    // Both are counts of at least 1 held in an int, so they share the check and part only at the
    // assignment.
    case Option::Plays: {
      const auto n = TextParse::Digits(value);
      if (!n || *n < 1 || *n > uint64_t(std::numeric_limits<int>::max()))
        return prefix + "expected a whole number of 1 or more, got " + Quoted(value);
      if (option == Option::Seeds) line.seeds = static_cast<int>(*n);
      else line.plays = static_cast<int>(*n);
      return "";
    }
    case Option::After: {
      double seconds = 0.0;
      const char* first = value.data();
      const char* last = value.data() + value.size();
      // from_chars stops at the first character it cannot use and still reports success, so "3s"
      // yields 3 with end short of last; comparing the two refuses such leftovers.
      const auto [end, ec] = std::from_chars(first, last, seconds);
      // from_chars also reads "inf" and "nan", which no wait can last.
      if (value.empty() || ec != std::errc() || end != last || !std::isfinite(seconds) || seconds < 0.0)
        return prefix + "expected a number of seconds, 0 or more, got " + Quoted(value);
      line.afterSeconds = seconds == 0.0 ? 0.0 : seconds;  // no "-0" downstream
      return "";
    }
    case Option::Journal: line.journalFile = value; return "";
    case Option::Levels: {
      // Without a dash, find gives npos and substr(0, npos) is the whole value, so "5" becomes the
      // range 5 to 5. "3-7" splits into 3 and 7.
      const size_t dash = value.find('-');
      const auto first = TextParse::Digits(std::string_view(value).substr(0, dash));
      const auto last = dash == std::string::npos ? first : TextParse::Digits(std::string_view(value).substr(dash + 1));
      constexpr uint64_t most = uint64_t(std::numeric_limits<int>::max());
      // Testing only the last level against the int limit is enough, because the first is already
      // known to be no greater. "7-3" fails on the order.
      if (!first || !last || *first < 1 || *last < *first || *last > most)
        return prefix + "expected a level or a range of levels FIRST-LAST, got " + Quoted(value);
      line.firstLevel = static_cast<int>(*first);
      line.lastLevel = static_cast<int>(*last);
      return "";
    }
    case Option::Out:
      if (!EndsWithPng(value)) return prefix + "expected a .png file name, got " + Quoted(value);
      line.outFile = value;
      return "";
    case Option::DataDir: line.dataDir = value; return "";
    case Option::Settings: line.settingsFile = value; return "";
    case Option::Ads: {
      // The profiles are the game's own few names; a misspelt one is a bad value like any other.
      const auto& names = Settings::adProfileNames;
      // An exact, case-sensitive comparison; the message lists the accepted names.
      if (std::find(names.begin(), names.end(), value) == names.end())
        return prefix + "expected one of " + AdProfiles() + ", got " + Quoted(value);
      line.adsProfile = value;
      return "";
    }
    case Option::Strokes: line.strokesFile = value; return "";
    case Option::Scene: line.scene = value; return "";
    case Option::Headless: line.headless = true; return "";
    case Option::Thumbnail: line.thumbnail = true; return "";
    case Option::StartupMarks: line.startupMarks = true; return "";
    case Option::Help: return "";
  }
  // Reached when an option has no case above: a table entry without handling is reported as an
  // error instead of being silently accepted.
  return prefix + "not handled";
}

}  // namespace

CommandLine::ParseResult CommandLine::Parse(int argc, char** argv) {
  std::vector<std::string> args;
  // A null entry becomes an empty string, since a std::string must not be built from a null
  // pointer. The other overload then refuses it as an unexpected argument.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return Parse(args);
}

CommandLine::ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine line;
  std::optional<Command> command;
  std::set<Option> given;
  // The set above sorts by enum value and forgets the typed order, so the entries are kept here as
  // well.
  std::vector<const OptionEntry*> order;  // for the command check, in the order they were given

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is too short to be an option and is treated as a word, which then fails as an
    // unexpected argument.
    if (arg.size() < 2 || arg[0] != '-') {
      const auto named = std::find_if(commandNames.begin(), commandNames.end(),
                                      [&](const CommandName& c) { return c.name == arg; });
      // A second command is refused even when its name is valid. Option values do not arrive here,
      // because the value branch below steps past them.
      if (command || named == commandNames.end()) return Error("unexpected argument " + Quoted(arg));
      command = named->command;
      continue;
    }

    // Splits at the first '=', so "--out=a=b.png" gives the name "--out" and the value "a=b.png".
    // Without one, the name is the whole argument.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionEntry* entry = FindOption(name);
    if (!entry) return Error("unknown option " + Quoted(name));

    // Help wins at once over whatever follows it, but not over an earlier mistake: "--help
    // --bogus" shows the usage text, "--bogus --help" is an error.
    if (entry->option == Option::Help) {
      if (equals != std::string::npos) return Error(name + ": takes no value");
      ParseResult help;
      help.outcome = Outcome::Help;
      help.message = Usage();
      help.exitCode = 0;
      return help;
    }
    // Must come before Apply, which would otherwise overwrite the first value.
    if (!given.insert(entry->option).second) return Error(name + ": given twice");

    std::string value;
    if (!entry->takesValue) {
      if (equals != std::string::npos) return Error(name + ": takes no value");
    } else if (equals != std::string::npos) {
      // This form takes any text after the sign, so a value that begins with "--" can be given
      // only this way, as in "--data-dir=--odd".
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 && args[i + 1] != "-h") {
      // A single dash may start a value ("-5" gets its own complaint); a double dash is the next option.
      value = args[++i];
    } else {
      return Error(name + ": missing value");
    }
    // Covers both "--scene=" and an empty argument after "--scene", so Apply never sees an empty
    // value for an option that takes one.
    if (entry->takesValue && value.empty()) return Error(name + ": missing value");

    if (std::string problem = Apply(entry->option, name, value, line); !problem.empty()) return Error(problem);
    order.push_back(entry);
  }

  // From here on the command is settled, so "--seeds 5 verify-levels" is fine, while "--seeds 5"
  // alone falls to Play and is refused.
  line.command = command.value_or(Command::Play);
  for (const OptionEntry* entry : order)
    if ((entry->commands & Bit(line.command)) == 0) return Error(std::string(entry->name) + ": only with " +
                                                                std::string(entry->onlyWith));

  // What each command cannot do without. This runs after the check above, so an option that does
  // not belong is reported before one that is missing.
  switch (line.command) {
    case Command::Simulate:
      if (!line.level) return Error("simulate: missing --level");
      if (!line.strokesFile) return Error("simulate: missing --strokes");
      break;
    case Command::Screenshot:
      if (!line.outFile) return Error("screenshot: missing --out");
      if (line.thumbnail && !line.level) return Error("screenshot: --thumbnail needs --level");
      break;
    case Command::Autoplay:
      if (!line.plays) return Error("autoplay: missing --plays");
      break;
    case Command::Play:
      if (line.strokesFile && !line.level) return Error("--strokes needs --level");
      break;
    case Command::VerifyLevels:
      break;
  }
  // Play keeps what --headless asked for; for the other commands the flag is accepted but changes
  // nothing.
  if (line.command != Command::Play) line.headless = true;

  ParseResult result;
  result.outcome = Outcome::Run;
  result.commandLine = std::move(line);
  result.exitCode = 0;
  return result;
}

// The default seed count and the ad profile names are spliced in from their definitions, so those
// parts follow a change by themselves.
std::string CommandLine::Usage() {
  const std::string profiles = AdProfiles();
  return "usage: inkshield [--level N [--strokes FILE]] [--startup-marks] [options]\n"
         "       inkshield simulate --level N --strokes FILE [--seed S] [options]\n"
         "       inkshield verify-levels [--seeds K] [--levels FIRST-LAST] [options]\n"
         "       inkshield autoplay --plays N [--journal FILE] [--seed S] [options]\n"
         "       inkshield screenshot --out FILE.png [--scene NAME] [--level N] [--strokes FILE]\n"
         "                            [--after SECONDS] [--thumbnail] [options]\n"
         "\n"
         "Without a command the game opens in a window at its first scene, or at level N with --level\n"
         "(drawing the strokes of FILE with --strokes, as a finger would).\n"
         "Commands run headless.\n"
         "\n"
         "commands:\n"
         "  simulate        play level N with the recorded strokes; the last line is\n"
         "                  'outcome=win stars=S', 'outcome=loss', or 'outcome=undecided'\n"
         "                  when the strokes never ended the drawing\n"
         "  verify-levels   replay every level's hint strokes over K seeds (default " +
         std::to_string(defaultSeeds) +
         ") and a no-defence stroke;\n"
         "                  print a table; exit 1 on any failure; with --levels, only\n"
         "                  levels FIRST to LAST (or the one level N)\n"
         "  screenshot      render headless to a PNG, after SECONDS of game time; with\n"
         "                  --thumbnail, level N's scene without its HUD at a quarter of\n"
         "                  the size (the level menu's picture)\n"
         "  autoplay        play N levels to their outcome through the game's own buttons,\n"
         "                  with choices drawn from the seed; with --journal, append every\n"
         "                  store write to FILE; the last line is a summary; exit 1 when\n"
         "                  a level's object, pool or routine counts drift or play gets stuck\n"
         "\n"
         "options:\n"
         "  --headless       run without a window\n"
         "  --frames N       stop after N frames\n"
         "  --seed N         fix the random seed\n"
         "  --data-dir DIR   where saved progress and your settings.json live\n"
         "  --settings FILE  settings layered over the bundled ones\n"
         "  --ads PROFILE    ad profile: " +
         profiles +
         "\n"
         "  --startup-marks  the game prints 'startup PHASE' as each phase of its start ends,\n"
         "                   'startup first-frame' once a frame is drawn and 'startup home'\n"
         "                   once the home scene has run a frame, then stops (bench/run times\n"
         "                   start-up by these lines)\n"
         "  -h, --help       show this text\n"
         "\n"
         "A strokes file is JSON: a list of strokes, each a list of one or more [x, y] world\n"
         "points, all within the drawing area: the level's view and half its size again on\n"
         "every side (x -10.0125 to 10.0125, y -17.8 to 17.8 with the usual camera).\n";
}

}  // namespace ink
