/*
 * Runs the game's real sequence of store changes against SQLite while a shim makes its file calls
 * fail, and checks that memory stays right and the file catches up. The first suite counts the
 * calls of one undisturbed run, then repeats the run once per counted call with the fault moved on
 * by one. The second suite starts with a save that cannot be written, by a condition switched on
 * and off through a member pointer. KeyValueStore is one static store, so each run must close it
 * before the directory is cleared, and before the shim its connection runs through goes away.
 * Expected values live in a StoredValueMap kept beside the store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelData.h"
#include "progress/ProgressRecord.h"
#include "settings/StoredKeys.h"
#include "support/FaultyVfs.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using test::FaultyVfs;

// One change the game makes to its store, as the first start, a few wins and a settings switch make them.
struct Change {
  std::string key;  // empty: delete every key
  // The alternative held here picks the call: an int goes through SetInt, a string through
  // SetString. A wipe ignores it.
  StoredValue value;
};

// With wins = 1, level 1 is done with 3 stars, level 2 is only unlocked (i <= wins), and the rest
// stay locked. Each further win therefore changes two rows of the text.
std::string ProgressAfterWins(int wins) {
  std::vector<LevelData> rows(ProgressRecord::defaultLevelCount);
  for (int i = 0; i < ProgressRecord::defaultLevelCount; ++i) {
    rows[i].level = i + 1;
    rows[i].isDoneGame = i < wins;
    rows[i].starCollect = i < wins ? 3 : 0;
    rows[i].isUnlock = i <= wins;
  }
  return ProgressRecord::Write(rows);
}

// Gives 16 changes: the wipe, eight first values, two for each of three wins, and one settings
// switch. The wipe must stay first, since the later entries build on an empty store.
std::vector<Change> PlayChanges() {
  std::vector<Change> changes = {
      {"", 0},
      {std::string(StoredKeys::level), 1},
      {std::string(StoredKeys::rateUs), 0},
      {std::string(StoredKeys::soundVolume), std::string("true")},
      {std::string(StoredKeys::musicVolume), std::string("true")},
      {std::string(StoredKeys::initDataUser), std::string("true")},
      {std::string(StoredKeys::requireNetwork), 2},
      {std::string(StoredKeys::rangeShowRequireNetwork), 1},
      {std::string(StoredKeys::progressRecord), ProgressRecord::DefaultValue()},
  };
  for (int win = 1; win <= 3; ++win) {
    changes.push_back({std::string(StoredKeys::level), win});
    changes.push_back({std::string(StoredKeys::progressRecord), ProgressAfterWins(win)});
  }
  // Turns a value that was "true" into "false", so an old row that survived a lost write cannot
  // pass for the new one.
  changes.push_back({std::string(StoredKeys::soundVolume), std::string("false")});
  return changes;
}

// The stages of one run; a fault that lasts "for good" ends with the stage it began in.
enum Stage { kOpen, kPlay, kSave, kClose, kReopen, kStages };

// How calls fail in one run of the suite. The name also ends up in the directory name and the test
// name, so it must be unique and hold only letters, digits or underscores.
struct Mode {
  const char* name;
  int errorCode;
  FaultyVfs::Persistence persistence;
  bool writesOnly;  // a full disk refuses writes; only those are counted and failed
};

// One shim serves all runs of a test. It is a member, so it outlives TearDown, which closes the
// store's connection first.
class KeyValueStoreFaultTest : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    // The store is static, so whatever an earlier test left open has to go before this one begins.
    KeyValueStore::Close();
    dir_ = fs::temp_directory_path() / ("inkshield-faults-" + std::to_string(getpid()) + "-" + GetParam().name);
  }

  void TearDown() override {
    KeyValueStore::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Memory must answer the game's own view at every step, whatever the disk did.
  static void CompareMemory(const StoredValueMap& model, const std::string& when, std::vector<std::string>& problems) {
    // Built once, from the whole sequence, so keys not set yet are checked as well: until their
    // turn comes they must read as absent. The empty key is left out because it stands for the
    // wipe.
    static const std::set<std::string> everyKey = [] {
      std::set<std::string> keys;
      for (const Change& change : PlayChanges())
        if (!change.key.empty()) keys.insert(change.key);
      return keys;
    }();
    for (const std::string& key : everyKey) {
      const auto found = model.find(key);
      std::string expected = "absent";
      // A key the model lacks but the store has stays "present" here and so differs from "absent".
      std::string actual = KeyValueStore::HasKey(key) ? "present" : "absent";
      if (found != model.end()) {
        const int* number = std::get_if<int>(&found->second);
        expected = number ? std::to_string(*number) : std::get<std::string>(found->second);
        // The model's kind chooses the getter. If the store holds the other kind, the getter
        // answers its default, and neither -99 nor "<other kind>" occurs in the sequence, so the
        // mismatch shows up as a difference.
        if (KeyValueStore::HasKey(key))
          actual = number ? std::to_string(KeyValueStore::GetInt(key, -99)) : KeyValueStore::GetString(key, "<other kind>");
      }
      // The full texts are compared and only the report is cut to 30 characters, so two long
      // records that differ further on can look alike in the message.
      if (actual != expected)
        problems.push_back(when + ": '" + key + "' reads " + actual.substr(0, 30) + ", expected " + expected.substr(0, 30));
    }
  }

  // One pass of the sequence with a fault at counted call `failAt` (0: none). Fills `stageEnds` with the call
  // count at the end of each stage and answers the problems found.
  std::vector<std::string> Run(uint64_t failAt, std::vector<uint64_t>* stageEnds = nullptr) {
    std::error_code ec;
    // Each run starts without a store, so the calls come in the same order as in the undisturbed
    // run and call n means the same point in both.
    fs::remove_all(dir_, ec);
    std::vector<std::string> problems;
    StoredValueMap model;
    // Set when Open, Save or the reopening reports failure. That alone is allowed under a fault,
    // but it then has to come with an error line.
    bool visibleFailure = false;
    LogCapture log;
    // The clean run and the faulty runs must count the same kinds of call, or the numbers taken
    // from the first would point elsewhere in the others.
    if (GetParam().writesOnly) vfs_.CountOnly({FaultyVfs::Call::Write, FaultyVfs::Call::Truncate});
    else vfs_.CountAll();
    if (failAt > 0) vfs_.FailAt(failAt, GetParam().errorCode, GetParam().persistence);
    else vfs_.Heal();
    // Heals only if a fault has struck since the run began. A fault still waiting for its call in
    // a later stage stays armed, while one that began in kPlay is over before kSave.
    auto endStage = [&] {
      if (stageEnds) stageEnds->push_back(vfs_.Calls());
      if (vfs_.Faults() > faultsBefore_) vfs_.Heal();
    };
    // The shim's fault total runs on from one run to the next, so the start value is needed to
    // tell this run's faults from earlier ones.
    faultsBefore_ = vfs_.Faults();

    // A failed open is no problem in itself, because the game goes on in memory. The comparison
    // that follows expects every key to be absent either way.
    if (!KeyValueStore::Open(dir_)) visibleFailure = true;
    CompareMemory(model, "after open", problems);
    endStage();

    for (const Change& change : PlayChanges()) {
      if (change.key.empty()) {
        KeyValueStore::DeleteAll();
        // The model changes whether or not the write reached the disk, since memory has to follow
        // the game and not the file.
        model.clear();
      } else if (const int* number = std::get_if<int>(&change.value)) {
        KeyValueStore::SetInt(change.key, *number);
        model.insert_or_assign(change.key, change.value);
      } else {
        KeyValueStore::SetString(change.key, std::get<std::string>(change.value));
        model.insert_or_assign(change.key, change.value);
      }
      CompareMemory(model, "after setting '" + change.key + "'", problems);
    }
    endStage();

    // Any fault that began while playing has ended by now, so this save must put everything in the file.
    const uint64_t faultsBeforeSave = vfs_.Faults();
    // Failing is excused only when a new fault struck during this very call. If the fault total is
    // 1 before and still 1 after a failed save, the store did not recover and that is reported.
    if (!KeyValueStore::Save()) {
      visibleFailure = true;
      if (vfs_.Faults() == faultsBeforeSave) problems.push_back("the save after the fault ended failed");
    }
    endStage();

    // Closing and reopening are stages too, so the calls they make are fault points like the
    // others.
    KeyValueStore::Close();
    endStage();

    if (KeyValueStore::Open(dir_)) CompareMemory(model, "after reopening", problems);
    else visibleFailure = true;
    endStage();

    size_t errors = 0;
    for (const LogEntry& entry : log.Entries())
      if (entry.level == LogLevel::Error) ++errors;
    // A spell of failures gets one line, however many writes it refused, so two lines are a
    // problem. No line is fine only if nothing visibly failed, as when a retry covered the fault.
    if (errors > 1 || (visibleFailure && errors == 0)) {
      std::string lines;
      for (const LogEntry& entry : log.Entries()) lines += "\n    " + entry.message;
      problems.push_back(std::to_string(errors) + " error lines:" + lines);
    }

    // With the disk whole again, a clean open finds every change, in place and not moved aside.
    vfs_.Heal();
    // Closing drops the values in memory, so what the next comparison reads must have come from
    // the file.
    KeyValueStore::Close();
    if (!KeyValueStore::Open(dir_)) problems.push_back("the clean reopen failed");
    CompareMemory(model, "after the clean reopen", problems);
    KeyValueStore::Close();
    // With the error code passed in, a directory that cannot be listed gives an empty loop instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(dir_, ec))
      if (entry.path().filename().string().find(".broken-") != std::string::npos)
        problems.push_back("the store was moved aside to " + entry.path().filename().string());
    // Goes in front before the list is cut to four, so it survives the cut: with six problems the
    // report keeps this line and the first three.
    if (failAt > 0 && !problems.empty()) problems.insert(problems.begin(), "first failed call: " + vfs_.FirstFailedCall());
    // The first few say what went wrong; the rest would repeat it.
    if (problems.size() > 4) problems.resize(4);
    if (!problems.empty())
      for (size_t i = 0; i < log.Entries().size() && i < 4; ++i) problems.push_back("log: " + log.Entries()[i].message);
    return problems;
  }

  FaultyVfs vfs_;
  fs::path dir_;
  uint64_t faultsBefore_ = 0;
};

// The undisturbed run yields the number of counted calls; then each call from 1 to that number
// gets a run of its own. All runs are made before judging, so one report covers every failing
// point.
TEST_P(KeyValueStoreFaultTest, EveryFaultPointKeepsMemoryAndRecoversTheFile) {
  std::vector<uint64_t> stageEnds;
  const std::vector<std::string> clean = Run(0, &stageEnds);
  ASSERT_TRUE(clean.empty()) << clean.front();
  // Ties the enum to Run: five stages, five calls of endStage. A stage added to only one of them
  // fails here.
  ASSERT_EQ(stageEnds.size(), static_cast<size_t>(kStages));
  const uint64_t points = stageEnds.back();
  // With no counted calls the loop below would do nothing and the test would pass without having
  // tested a fault.
  ASSERT_GT(points, 0u);

  const uint64_t faultsBefore = vfs_.Faults();
  std::vector<std::string> failures;
  for (uint64_t n = 1; n <= points; ++n) {
    const std::vector<std::string> problems = Run(n);
    if (problems.empty()) continue;
    std::string text = "fault at call " + std::to_string(n) + ":";
    for (const std::string& problem : problems) text += "\n  " + problem;
    failures.push_back(text);
  }
  // The second number can exceed the first, because a fault that lasts for good may refuse several
  // calls in a single run.
  std::printf("[ figures  ] %s: %llu fault points, %llu failed calls\n", GetParam().name,
              static_cast<unsigned long long>(points), static_cast<unsigned long long>(vfs_.Faults() - faultsBefore));
  std::string shown;
  for (size_t i = 0; i < failures.size() && i < 8; ++i) shown += failures[i] + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << points << " fault points went wrong, first ones:\n"
                                << shown;
}

// The disk-full modes count only writes and truncations, while the I/O error modes fail at any
// kind of call.
INSTANTIATE_TEST_SUITE_P(
    Faults, KeyValueStoreFaultTest,
    ::testing::Values(Mode{"IoErrorOnce", SQLITE_IOERR, FaultyVfs::Persistence::Once, false},
                      Mode{"IoErrorForGood", SQLITE_IOERR, FaultyVfs::Persistence::ForGood, false},
                      Mode{"DiskFullOnce", SQLITE_FULL, FaultyVfs::Persistence::Once, true},
                      Mode{"DiskFullForGood", SQLITE_FULL, FaultyVfs::Persistence::ForGood, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A save from an earlier session that this start cannot write: the player must see it, every change must be right
// in memory, and all of it must land once the condition ends, with one error line for the whole spell.
struct UnwritableCase {
  const char* name;
  // Called with true to begin the condition and with false to end it, so both cases share the same
  // test bodies.
  void (FaultyVfs::*condition)(bool);
};

// The shim is local to each test here, so that a save can be made or read without it. A test must
// therefore close the store before its shim leaves scope, as TearDown comes too late for that.
class KeyValueStoreUnwritableSaveTest : public ::testing::TestWithParam<UnwritableCase> {
 protected:
  void SetUp() override {
    KeyValueStore::Close();
    dir_ = fs::temp_directory_path() / ("inkshield-unwritable-" + std::to_string(getpid()) + "-" + GetParam().name);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void TearDown() override {
    KeyValueStore::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static void Apply(const StoredValueMap& values) {
    for (const auto& [key, value] : values) {
      if (const int* number = std::get_if<int>(&value)) KeyValueStore::SetInt(key, *number);
      else KeyValueStore::SetString(key, std::get<std::string>(value));
    }
  }
  // Looks only at the keys of `expected`. HasKey is asked first, so a missing key reads "absent"
  // and is not mistaken for one of the other kind, which shows as -99 or "<other kind>".
  static std::vector<std::string> Differences(const StoredValueMap& expected, const std::string& when) {
    std::vector<std::string> problems;
    for (const auto& [key, value] : expected) {
      const int* number = std::get_if<int>(&value);
      const std::string want = number ? std::to_string(*number) : std::get<std::string>(value);
      const std::string got = !KeyValueStore::HasKey(key) ? "absent"
                              : number                    ? std::to_string(KeyValueStore::GetInt(key, -99))
                                                          : KeyValueStore::GetString(key, "<other kind>");
      if (got != want) problems.push_back(when + ": '" + key + "' reads " + got.substr(0, 30) + ", expected " + want.substr(0, 30));
    }
    return problems;
  }

  fs::path dir_;
  // Calls counted in the undisturbed run, and so the number of faulty runs to make.
  uint64_t points_ = 0;
};

TEST_P(KeyValueStoreUnwritableSaveTest, IsShownAtStartAndEveryChangeLandsOnceItCanBeWritten) {
  const StoredValueMap earlier = {{std::string(StoredKeys::initDataUser), std::string("true")},
                                  {std::string(StoredKeys::level), 4},
                                  {std::string(StoredKeys::progressRecord), ProgressAfterWins(3)},
                                  {std::string(StoredKeys::soundVolume), std::string("false")}};
  // Made before the shim exists, so the earlier save is written in the ordinary way and is whole.
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  Apply(earlier);
  KeyValueStore::Close();

  StoredValueMap now = earlier;
  now[std::string(StoredKeys::level)] = 5;
  now[std::string(StoredKeys::progressRecord)] = ProgressAfterWins(4);
  now[std::string(StoredKeys::soundVolume)] = std::string("true");
  {
    FaultyVfs vfs;
    (vfs.*GetParam().condition)(true);
    LogCapture log;
    EXPECT_TRUE(KeyValueStore::Open(dir_)) << "the save is used, read-only";
    EXPECT_EQ(Differences(earlier, "after open"), std::vector<std::string>{});
    // Already true before the first change, which lets the game tell the player at the start and
    // not only after something failed to be kept.
    EXPECT_TRUE(KeyValueStore::WritesPending());

    Apply(now);
    EXPECT_FALSE(KeyValueStore::Save());
    KeyValueStore::RetryWrites();
    EXPECT_TRUE(KeyValueStore::WritesPending()) << "nothing can land while the condition lasts";
    EXPECT_EQ(Differences(now, "while it lasts"), std::vector<std::string>{});

    (vfs.*GetParam().condition)(false);
    // No value is set between the end of the condition and this call, so the retry alone has to
    // bring all pending changes to the file.
    KeyValueStore::RetryWrites();
    EXPECT_FALSE(KeyValueStore::WritesPending()) << "everything landed";
    EXPECT_EQ(Differences(now, "after it ended"), std::vector<std::string>{});
    size_t errors = 0;
    for (const LogEntry& entry : log.Entries()) errors += entry.level == LogLevel::Error ? 1 : 0;
    // The open, the four values applied, the save and the first retry all ran under the condition,
    // yet only one error line may come of it.
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.ContainsSubstring("can be written again"));
    KeyValueStore::Close();  // its connection runs through the shim
  }

  ASSERT_TRUE(KeyValueStore::Open(dir_));
  EXPECT_EQ(Differences(now, "after a clean reopen"), std::vector<std::string>{});
  KeyValueStore::Close();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir_, ec))
    EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << "moved aside";
}

// The same start with an I/O error once at every call the store makes on the way (reading the save, each attempt
// to write, the reopening): whatever fails, memory stays right, the earlier save is never lost, and once it was
// shown every change lands.
TEST_P(KeyValueStoreUnwritableSaveTest, AnIoErrorAnywhereOnTheWayNeverLosesTheSave) {
  const StoredValueMap earlier = {{std::string(StoredKeys::level), 4},
                                  {std::string(StoredKeys::progressRecord), ProgressAfterWins(3)}};
  StoredValueMap now = earlier;
  now[std::string(StoredKeys::level)] = 5;
  now[std::string(StoredKeys::progressRecord)] = ProgressAfterWins(4);

  FaultyVfs vfs;
  // Counts the faulty runs in which the earlier save could still be read after the start. The
  // clean run is left out so the figure can be set against points_.
  uint64_t shownRuns = 0;
  // One full pass: make the earlier save, open it under the condition with an error armed at call
  // `failAt` (0: none), play on, end the condition, retry, then reopen with the shim healed and
  // judge the file.
  auto run = [&](uint64_t failAt) {
    std::vector<std::string> problems;
    KeyValueStore::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    vfs.Heal();
    // Without the earlier save nothing further down would mean anything, so the pass ends here.
    if (!KeyValueStore::Open(dir_)) return std::vector<std::string>{"the earlier save could not be made"};
    Apply(earlier);
    KeyValueStore::Close();

    vfs.CountAll();
    // Armed only after the earlier save is written and closed, so the error cannot spoil the save
    // whose survival is being tested.
    if (failAt > 0) vfs.FailAt(failAt, SQLITE_IOERR, FaultyVfs::Persistence::Once);
    (vfs.*GetParam().condition)(true);
    // The result is ignored because the armed error may make the open fail. What counts is whether
    // the earlier values can be read, which `shown` records.
    KeyValueStore::Open(dir_);
    const bool shown = Differences(earlier, "after open").empty();
    shownRuns += shown && failAt > 0 ? 1 : 0;
    Apply(now);
    for (const std::string& p : Differences(now, "while it lasts")) problems.push_back(p);
    KeyValueStore::RetryWrites();
    (vfs.*GetParam().condition)(false);
    // A second attempt, for the error that may have hit the first.
    KeyValueStore::RetryWrites();
    KeyValueStore::RetryWrites();
    // Writes may stay pending if the save was never shown, because memory then does not know what
    // the file holds.
    if (shown && KeyValueStore::WritesPending()) problems.push_back("writes still pending after the condition ended");
    KeyValueStore::Close();
    // Taken after Close, so its calls are fault points too, and before the clean reopen, whose
    // calls are not.
    const uint64_t calls = vfs.Calls();

    vfs.Heal();
    if (!KeyValueStore::Open(dir_)) problems.push_back("the clean reopen failed");
    // If the save was shown, the file must hold the new values (level 5). If not, it must still
    // hold the earlier ones (level 4), since writing over a save the player never saw would lose
    // it.
    for (const std::string& p : Differences(shown ? now : earlier, shown ? "reopened after showing" : "reopened"))
      problems.push_back(p);
    KeyValueStore::Close();
    for (const auto& entry : fs::directory_iterator(dir_, ec))
      if (entry.path().filename().string().find(".broken-") != std::string::npos)
        problems.push_back("moved aside to " + entry.path().filename().string());
    if (failAt == 0) points_ = calls;
    if (!problems.empty() && failAt > 0) problems.insert(problems.begin(), "first failed call: " + vfs.FirstFailedCall());
    return problems;
  };

  const std::vector<std::string> clean = run(0);
  ASSERT_TRUE(clean.empty()) << clean.front();
  ASSERT_GT(points_, 0u);
  std::string failures;
  size_t failed = 0;
  for (uint64_t n = 1; n <= points_; ++n) {
    const std::vector<std::string> problems = run(n);
    if (problems.empty()) continue;
    // Every failing run is counted, but only the first four are described.
    if (++failed <= 4) {
      failures += "fault at call " + std::to_string(n) + ":";
      for (const std::string& p : problems) failures += "\n  " + p;
      failures += "\n";
    }
  }
  std::printf("[ figures  ] %s with an I/O error once: %llu fault points, the save shown at %llu of them\n",
              GetParam().name, static_cast<unsigned long long>(points_), static_cast<unsigned long long>(shownRuns));
  EXPECT_EQ(failed, 0u) << failures;
}

INSTANTIATE_TEST_SUITE_P(Faults, KeyValueStoreUnwritableSaveTest,
                         ::testing::Values(UnwritableCase{"ReadOnlyFile", &FaultyVfs::SetReadOnly},
                                           UnwritableCase{"DiskFullAtStart", &FaultyVfs::SetDiskFull}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace ink
