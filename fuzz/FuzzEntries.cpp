/*
 * Runs untrusted text through the game's readers and turns each broken expectation into a one-line
 * message, with an empty string meaning that all held. Readers that work on text get the input
 * directly, those that need a path get it through a scratch file, and those that read stored
 * values get it through KeyValueStore. The store and the remote configuration are shared by the
 * whole process, so the entries that use them clear them before and after. Targets ties each entry
 * to a name and a size limit; InitializeFuzzer looks the limit up there, and RunForFuzzer turns a
 * message into an abort.
 */
#include "fuzz/FuzzEntries.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "analytics/UserProperties.h"
#include "audio/SoundListLoader.h"
#include "audio/SoundManager.h"
#include "levels/LevelFileLoader.h"
#include "levels/StrokesFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/http/HttpRequest.h"
#include "platform/json/DataFileReader.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/SettingsLoader.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelAssetData.h"
#include "progress/ProgressRecord.h"
#include "settings/GameManager.h"
#include "settings/RemoteConfigData.h"
#include "settings/StoredKeys.h"

namespace ink {

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = INK_DATA_DIR;

// The loaders that only read files get the input through one scratch file of this process, removed at exit.
struct ScratchFile {
  // The process id keeps fuzzers running side by side from overwriting each other's input.
  fs::path dir = fs::temp_directory_path() / ("inkshield-fuzz-" + std::to_string(::getpid()));
  fs::path file = dir / "input.json";
  ScratchFile() { fs::create_directories(dir); }
  ~ScratchFile() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The directory is made on the first call and kept until exit, while the file is overwritten each
// time, so a returned path holds only the latest input.
const fs::path& WriteScratch(std::string_view input) {
  static const ScratchFile scratch;
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before a loader opens it. Truncating keeps the tail of a longer earlier input from showing
  // through.
  std::ofstream(scratch.file, std::ios::binary | std::ios::trunc).write(input.data(), std::streamsize(input.size()));
  return scratch.file;
}

// A text shorter than the prefix is handled: substr stops at its end and the comparison then
// fails.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The shipped level list, read once: the rows every stored progress record is overlaid on.
const LevelAssetData& ShippedLevels() {
  static const LevelAssetData levels = [] {
    LevelAssetData asset;
    // A failed load leaves the list empty, which ReadProgressRecord takes as its sign that the
    // data is missing.
    if (!asset.LoadFromFile(kDataDir / "levels" / "level_list.json").empty()) asset.levelDataModel.levelDatas.clear();
    return asset;
  }();
  return levels;
}

// A refusal names the file it read and leaves the rows it was asked to replace as they were.
std::string CheckRefusal(const std::string& error, const fs::path& file, bool rowsUntouched) {
  if (!StartsWith(error, file.string() + ": ")) return "a refusal that does not start with the file: " + error;
  if (!rowsUntouched) return "a refused file changed the rows: " + error;
  return "";
}

// The outcome of one settings load: success exactly when there is no message.
std::string CheckSettingsResult(const SettingsLoader::Result& result) {
  // Both mismatches are caught: success with a message, and failure without one.
  if (result.ok != result.error.empty()) return "ok is " + std::to_string(result.ok) + " with the error '" + result.error + "'";
  return "";
}

}  // namespace

// Reads the input over the shipped rows, saves the result, then reads that saved text over a fresh
// copy. The second pass is compared with the saved text and not with the input, because a
// malformed input may be tidied by the first pass and need not come back as it was.
std::string FuzzEntries::ReadProgressRecord(std::string_view input) {
  const LevelAssetData& shipped = ShippedLevels();
  if (shipped.levelDataModel.levelDatas.empty()) return "the shipped level list does not load";
  KeyValueStore::DeleteAll();
  KeyValueStore::SetString(StoredKeys::progressRecord, input);
  // A copy, so the shared shipped rows stay as the reference for this run and later ones.
  LevelAssetData read = shipped;
  read.GetLevelDataFromPlayerPref();
  read.SaveNewLevelDataIntoPlayerPref();
  const std::string written = KeyValueStore::GetString(StoredKeys::progressRecord);
  // Starts from the shipped rows again, so whatever it ends up with comes from the saved text and
  // not from the first pass.
  LevelAssetData again = shipped;
  again.GetLevelDataFromPlayerPref();
  KeyValueStore::DeleteAll();

  const auto& before = shipped.levelDataModel.levelDatas;
  const auto& after = read.levelDataModel.levelDatas;
  // Sizes are compared first because the loop below indexes both lists with one counter.
  if (after.size() != before.size()) return "the record added or removed rows";
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i].level != before[i].level || after[i].nameScene != before[i].nameScene ||
        after[i].spriteLevel != before[i].spriteLevel)
      return "the record changed more than the progress of row " + std::to_string(i);
  // Writing the second reading out again must give the identical text, which covers every field
  // the record stores.
  if (ProgressRecord::Write(again.levelDataModel.levelDatas) != written)
    return "the record written does not read back the same: " + written;
  return "";
}

std::string FuzzEntries::ApplyRemoteConfig(std::string_view input) {
  KeyValueStore::DeleteAll();
  RemoteConfigService::Reset();
  std::string problem;
  {
    Engine engine;
    engine.CreateObject("GameManager")->AddComponent<GameManager>();
    // Its own first fetch finds no HTTP service and ends at once; the input stands in for the server's answer.
    RemoteConfigData* data = engine.CreateObject("RemoteConfigData")->AddComponent<RemoteConfigData>();
    // Lets the new components start before the answer arrives, as they would have in the game.
    engine.Frame();
    // A refused answer is not activated and is no failure in itself; the values are still applied
    // below, from whatever the service then holds.
    if (RemoteConfigService::TakeAnswer(input) && !RemoteConfigService::ActivateAsync().IsDone())
      problem = "the activation did not finish at once";
    RemoteConfigData::ApplyRemoteValues(data);
    engine.Frame();
  }
  RemoteConfigService::Reset();
  KeyValueStore::DeleteAll();
  return problem;
}

std::string FuzzEntries::ReadUserProperties(std::string_view input) {
  const std::optional<UserProperties> read = UserProperties::FromJson(input);
  // Refusing the input is a sound outcome, so there is nothing more to check.
  if (!read) return "";
  // Compares optionals, so text that cannot be read back counts as a difference too.
  if (UserProperties::FromJson(read->ToJson()) != read) return "the record does not read back the same: " + read->ToJson();

  // What the game does with a record it read: a new day, a rewarded view, a level reached.
  KeyValueStore::DeleteAll();
  UserProperties record = *read;
  // A fixed date instead of today's, so that an input behaves the same on whichever day it is
  // replayed.
  record.CheckDay(std::chrono::local_days(std::chrono::year(2024) / std::chrono::March / 15));
  record.UpdateRVTotal();
  record.UpdateLevel(ProgressRecord::defaultLevelCount);
  // Reads what the three updates left in the store. If they had stored nothing readable, the empty
  // optional would differ from the record and be reported.
  const std::optional<UserProperties> stored =
      UserProperties::FromJson(KeyValueStore::GetString(StoredKeys::properties));
  KeyValueStore::DeleteAll();
  if (stored != record) return "the record saved does not read back the same: " + record.ToJson();
  return "";
}

std::string FuzzEntries::LoadLevelFile(std::string_view input) {
  const std::string name = "level_fuzz.json";
  const LevelFileLoader::Result result = LevelFileLoader::Parse(std::string(input), name);
  // Parse returns a new result and is given no rows to replace, hence the plain true.
  if (!result.ok) return CheckRefusal(result.error, name, true);
  const LevelFile& level = result.level;
  if (level.dogs.empty()) return "a level without a dog";
  // One hint stroke is expected for each line the player may draw: a countDrawLineMax of 2 needs
  // exactly 2 strokes.
  if (static_cast<int>(level.hint.size()) != level.tuning.countDrawLineMax) return "hint strokes unlike the ink";
  if (!std::isfinite(level.orthographicSize)) return "an infinite camera size";
  // From here on each number that places or sizes an object must be finite, since one NaN or
  // infinity would spread through whatever is computed from it.
  for (const auto& dog : level.dogs)
    if (!Finite(dog.position)) return "a dog at an infinite place";
  for (const auto& hive : level.hives)
    if (!Finite(hive.position) || !Finite(hive.spawn)) return "a hive at an infinite place";
  for (const auto& block : level.blocks)
    if (!Finite(block.position) || !Finite(block.size) || !std::isfinite(block.angle)) return "an infinite block";
  for (const auto& pool : level.water)
    if (!Finite(pool.position) || !Finite(pool.size)) return "infinite water";
  for (const auto& box : level.boxes)
    if (!Finite(box.position) || !Finite(box.size) || !std::isfinite(box.angle)) return "an infinite box";
  for (const auto& ball : level.balls)
    if (!Finite(ball.position) || !std::isfinite(ball.radius)) return "an infinite ball";
  for (const auto& stroke : level.hint) {
    if (stroke.size() < 2) return "a hint stroke of fewer than 2 points";
    for (Vec2 p : stroke)
      if (!Finite(p)) return "a hint point at an infinite place";
  }
  return "";
}

// The same file is loaded in two roles, first over the bundled settings and then in their place,
// because a value missing from it can be filled from below only in the first case. Either outcome
// is accepted as long as the result agrees with itself.
std::string FuzzEntries::LoadSettings(std::string_view input) {
  const fs::path& file = WriteScratch(input);
  SettingsLoader::Sources layered;
  layered.bundledFile = kDataDir / "settings.json";
  layered.settingsFile = file;
  if (std::string problem = CheckSettingsResult(SettingsLoader::Load(layered)); !problem.empty()) return problem;
  SettingsLoader::Sources alone;
  alone.bundledFile = file;
  return CheckSettingsResult(SettingsLoader::Load(alone));
}

std::string FuzzEntries::ParseStrokes(std::string_view input) {
  const std::string name = "strokes_fuzz.json";
  const StrokesFile::Result result = StrokesFile::Parse(std::string(input), name);
  // Unlike a level, a refused strokes file is also checked for leftovers: no stroke may remain in
  // the result.
  if (!result.ok) return CheckRefusal(result.error, name, result.strokes.empty());
  for (const auto& stroke : result.strokes) {
    if (stroke.empty()) return "a stroke without points";  // playback presses at its first point
    for (Vec2 p : stroke)
      if (!Finite(p) || std::fabs(p.x) > 1e4f || std::fabs(p.y) > 1e4f) return "a point outside the level";
  }
  return "";
}

std::string FuzzEntries::LoadLevelList(std::string_view input) {
  const fs::path& file = WriteScratch(input);
  LevelAssetData asset;
  const std::string error = asset.LoadFromFile(file);
  const auto& rows = asset.levelDataModel.levelDatas;
  // The asset was new before the load, so untouched rows means no rows.
  if (!error.empty()) return CheckRefusal(error, file, rows.empty());
  if (rows.size() < static_cast<size_t>(ProgressRecord::defaultLevelCount)) return "fewer rows than the record names";
  // Levels count from 1 without gaps, so row 0 must be level 1 and row 9 level 10; stars run from
  // 0 to 3.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].level != static_cast<int>(i) + 1 || rows[i].starCollect < 0 || rows[i].starCollect > 3)
      return "row " + std::to_string(i) + " out of order or out of range";
  return "";
}

std::string FuzzEntries::LoadSoundList(std::string_view input) {
  const fs::path& file = WriteScratch(input);
  // An engine of its own for each call, so the manager begins with empty lists and goes away with
  // it.
  Engine engine;
  SoundManager* manager = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
  const std::string error = SoundListLoader::Load(file, kDataDir, *manager);
  if (!error.empty()) return CheckRefusal(error, file, manager->musicSounds.empty() && manager->sfxSound.empty());
  for (const auto* list : {&manager->musicSounds, &manager->sfxSound})
    for (const SoundList& entry : *list)
      if (entry.name.empty() || !fs::is_regular_file(kDataDir / entry.clip.file)) return "a sound without a name or a file";
  return "";
}

const std::vector<FuzzEntries::Target>& FuzzEntries::Targets() {
  // A strokes file and the stored values have no size limit of their own; they are fuzzed up to the size of the
  // largest data file, far beyond anything the game writes or a person draws.
  constexpr size_t unbounded = DataFileReader::maxFileBytes;
  static const std::vector<Target> targets{
      {"ProgressRecord", &ReadProgressRecord, unbounded},
      {"RemoteConfig", &ApplyRemoteConfig, HttpRequest::defaultMaxBodyBytes},
      {"UserProperties", &ReadUserProperties, unbounded},
      {"LevelFile", &LoadLevelFile, DataFileReader::maxFileBytes},
      {"Settings", &LoadSettings, SettingsLoader::maxFileBytes},
      {"Strokes", &ParseStrokes, unbounded},
      {"LevelList", &LoadLevelList, DataFileReader::maxFileBytes},
      {"SoundList", &LoadSoundList, DataFileReader::maxFileBytes},
  };
  return targets;
}

int FuzzEntries::InitializeFuzzer(Entry entry, int* argc, char*** argv) {
  const auto& targets = Targets();
  // The entry's function pointer is the key, so the fuzz program needs to pass no name.
  const auto target = std::find_if(targets.begin(), targets.end(), [entry](const Target& t) { return t.entry == entry; });
  // Without a matching target, or without a program name to insert after, the arguments are left
  // alone and the fuzzer runs on its defaults.
  if (target == targets.end() || *argc < 1) return 0;
  // libFuzzer keeps pointers into the arguments for the whole run, so they live as long as the process.
  static std::string maxLength;
  static std::vector<char*> arguments;
  maxLength = "-max_len=" + std::to_string(target->maxLength);
  arguments.assign(*argv, *argv + *argc);
  // The first argument is the program's name, so the flag goes second: "fuzz corpus" becomes "fuzz
  // -max_len=N corpus".
  arguments.insert(arguments.begin() + 1, maxLength.data());
  // Keeps the usual null after the last argument; it is not counted in argc, which grows only by
  // the flag.
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
  return 0;
}

int FuzzEntries::RunForFuzzer(Entry entry, const uint8_t* data, size_t size) {
  // The view covers the fuzzer's own buffer, which has no terminating zero, so an entry must go by
  // its length.
  const std::string problem = entry(std::string_view(reinterpret_cast<const char*>(data), size));
  if (problem.empty()) return 0;
  std::fprintf(stderr, "broken promise: %s\n", problem.c_str());
  std::abort();
}

}  // namespace ink
