/*
 * Tests the key-value store through its public calls and looks at the resulting SQLite file
 * through a second connection, so that memory and disk are judged apart. Closing the store drops
 * its values from memory, which is why a reopen followed by reads proves what the file holds.
 * Refused writes are produced by another connection holding the write lock or by a shim under
 * SQLite; LogCapture shows how often the player's log hears of it. The store is static, so the
 * fixture closes it around each test, and a test using the shim closes it before the shim goes.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "support/FaultyVfs.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// Reads the save the way a player would with the sqlite3 tool, through a connection of its own.
Rows Query(const fs::path& db, const std::string& sql) {
  Rows rows;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << db;
    // SQLite can hand out a handle even when opening fails, and it has to be closed all the same.
    // Closing a null one does nothing.
    sqlite3_close(handle);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = sql.c_str();
  // Each prepare moves `tail` past the statement it compiled. The loop ends at the end of the
  // text, at a rest that holds no statement (null), or at one that does not compile.
  while (*tail != '\0' && sqlite3_prepare_v2(handle, tail, -1, &statement, &tail) == SQLITE_OK && statement) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        // Asking for the length after the text gives the bytes of that text, so values with a nul
        // inside come back whole. Numbers arrive as text too: 3 becomes "3", and SQL NULL becomes
        // "NULL".
        row.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))) : "NULL");
      }
    }
    // A connection with an unfinished statement refuses sqlite3_close, so each one is finalized
    // before the next is prepared.
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  sqlite3_close(handle);
  return rows;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The seed fixes the sequence, as the standard defines this generator exactly, so a failure comes
// back with the same bytes on the next run.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xff);
  return bytes;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::Close();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests have a slash in both names, which would otherwise turn the single
    // directory into nested ones.
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name)
      if (c == '/') c = '-';
    dir_ = fs::temp_directory_path() / ("inkshield-store-" + std::to_string(getpid()) + "-" + name);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void TearDown() override {
    KeyValueStore::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path DbPath() const { return dir_ / "inkshield.db"; }

  // Goes through a close, so later reads come from the file. A failed assertion here ends only
  // this helper and not the calling test.
  void Reopen() {
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(dir_));
  }

  // The one error line of `log`, which must hold exactly one.
  static std::string OnlyError(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const LogEntry& entry : log.Entries())
      if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    // An EXPECT, because ASSERT needs a function returning void. With no error at all the empty
    // string is returned and front() is not reached.
    EXPECT_EQ(errors.size(), 1u);
    return errors.empty() ? std::string() : errors.front();
  }

  fs::path dir_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
  struct Case {
    std::string key;
    std::variant<int, std::string> value;
  };
  // The limits of int, an empty text and one with a nul inside are the values most easily changed
  // on their way through the file. The nul case needs its explicit length of 3, or the literal
  // would end after "a".
  const std::vector<Case> cases = {
      {"Level", 12},
      {"Negative", -7},
      {"Largest", INT_MAX},
      {"Smallest", INT_MIN},
      {"Empty", std::string()},
      {"Unicode", std::string("Hünd 🐝 蜂 — ✓")},
      {"Embedded nul", std::string("a\0b", 3)},
      {"Long", std::string(200000, 'x')},
      {"Overwritten", 2},
      {"Switched kind", std::string("five")},
  };
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  // The last two cases get an earlier value first: one is replaced by the same kind, the other by
  // a string.
  KeyValueStore::SetInt("Overwritten", 1);
  KeyValueStore::SetInt("Switched kind", 5);
  for (const Case& c : cases) {
    if (const int* number = std::get_if<int>(&c.value))
      KeyValueStore::SetInt(c.key, *number);
    else
      KeyValueStore::SetString(c.key, std::get<std::string>(c.value));
  }
  Reopen();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (const int* number = std::get_if<int>(&c.value))
      EXPECT_EQ(KeyValueStore::GetInt(c.key, 99), *number);
    else
      EXPECT_EQ(KeyValueStore::GetString(c.key, "default"), std::get<std::string>(c.value));
  }
  // The int once stored under this key must be gone and not merely hidden behind the string, so
  // asking for an int gives the default.
  EXPECT_EQ(KeyValueStore::GetInt("Switched kind", 99), 99);
  // Ten cases must give ten rows; a second row for a replaced value or a changed kind would make
  // it more.
  EXPECT_EQ(Query(DbPath(), "SELECT count(*) FROM kv"), (Rows{{std::to_string(cases.size())}}));
}

TEST_F(KeyValueStoreTest, MissingKeysAndKindMismatchAnswerTheDefaultSilently) {
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetInt("RateUs", 1);
  KeyValueStore::SetString("SoundVolume", "false");

  // Starts after the two values are set, so it hears only the reads. Asking for a missing key or
  // the wrong kind is normal play and must not log anything.
  LogCapture log;
  EXPECT_EQ(KeyValueStore::GetInt("Missing", 4), 4);
  EXPECT_EQ(KeyValueStore::GetString("Missing", "true"), "true");
  EXPECT_EQ(KeyValueStore::GetString("RateUs", "none"), "none");
  EXPECT_EQ(KeyValueStore::GetInt("SoundVolume", 8), 8);
  EXPECT_TRUE(KeyValueStore::HasKey("RateUs"));
  EXPECT_TRUE(KeyValueStore::HasKey("SoundVolume"));
  EXPECT_FALSE(KeyValueStore::HasKey("Missing"));
  EXPECT_TRUE(log.Entries().empty());

  KeyValueStore::DeleteKey("RateUs");
  EXPECT_FALSE(KeyValueStore::HasKey("RateUs"));
  // The deletion has to hold in the file as well, or the key would come back here.
  Reopen();
  EXPECT_FALSE(KeyValueStore::HasKey("RateUs"));
  EXPECT_EQ(KeyValueStore::GetString("SoundVolume", "true"), "false");
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheStoreAlsoOnDisk) {
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetInt("Level", 9);
  KeyValueStore::SetString("InitDataUser", "true");
  KeyValueStore::DeleteAll();
  EXPECT_FALSE(KeyValueStore::HasKey("Level"));
  EXPECT_FALSE(KeyValueStore::HasKey("InitDataUser"));
  // Written after the wipe, so it must survive it. If the two reached the file in the other order,
  // no row would be left.
  KeyValueStore::SetInt("RequireNetwork", 2);
  Reopen();

  EXPECT_FALSE(KeyValueStore::HasKey("Level"));
  EXPECT_FALSE(KeyValueStore::HasKey("InitDataUser"));
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", 0), 2);
  EXPECT_EQ(Query(DbPath(), "SELECT key FROM kv"), (Rows{{"RequireNetwork"}}));
}

TEST_F(KeyValueStoreTest, FileLayoutIsReadableWithSqlite) {
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetInt("Level", 3);
  KeyValueStore::SetString("SoundVolume", "true");
  KeyValueStore::Close();

  // SQLite keeps the text of CREATE TABLE as it was given, so even a change of spacing in the
  // store's statement shows here.
  EXPECT_EQ(Query(DbPath(), "SELECT type, name, sql FROM sqlite_schema WHERE type = 'table'"),
            (Rows{{"table", "kv", "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)"}}));
  // The journal mode is recorded in the database file, so a new connection sees the mode the store
  // chose.
  EXPECT_EQ(Query(DbPath(), "PRAGMA journal_mode"), (Rows{{"wal"}}));
  // The value column is declared without a type, so SQLite keeps each value as it was bound.
  // typeof therefore tells an int from a text holding digits.
  EXPECT_EQ(Query(DbPath(), "SELECT key, kind, typeof(value), value FROM kv ORDER BY key"),
            (Rows{{"Level", "int", "integer", "3"}, {"SoundVolume", "string", "text", "true"}}));
}

TEST_F(KeyValueStoreTest, KeysHoldingSqlTextAreStoredVerbatim) {
  const std::vector<std::string> keys = {"'); DROP TABLE kv; --", "x' OR '1'='1", "\"quoted\"", "%_", "a;b"};
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  for (const std::string& key : keys) KeyValueStore::SetString(key, "value of " + key);
  // Pasted into a WHERE clause as it is, this key would match every row. The other keys being
  // still there shows it was taken as plain text.
  KeyValueStore::DeleteKey("x' OR '1'='1");
  Reopen();

  Rows expected;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    if (key == "x' OR '1'='1") {
      EXPECT_FALSE(KeyValueStore::HasKey(key));
      continue;
    }
    EXPECT_EQ(KeyValueStore::GetString(key), "value of " + key);
    expected.push_back({key, "value of " + key});
  }
  // std::string orders by bytes, as SQLite does for text by default, so both lists come in the
  // same order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Query(DbPath(), "SELECT key, value FROM kv ORDER BY key"), expected);
}

TEST_F(KeyValueStoreTest, FailedWritesStayInMemoryUntilTheNextWriteOrSave) {
  test::FaultyVfs vfs;  // makes the busy waits before each refusal pass at once
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetString("Old", "x");

  // Another connection holding the write lock makes every write of ours fail, like a disk that refuses.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().string().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first change. Readers are
  // not held up in write-ahead mode.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    KeyValueStore::DeleteAll();
    KeyValueStore::SetInt("Level", 5);
    // The second refusal is part of the same spell and is not told again.
    const std::string error = OnlyError(log);
    EXPECT_EQ(error.rfind("KeyValueStore: could not write the wipe of all keys", 0), 0u) << error;
    EXPECT_EQ(log.Entries().size(), 1u);
  }
  EXPECT_EQ(KeyValueStore::GetInt("Level", 0), 5);
  EXPECT_FALSE(KeyValueStore::HasKey("Old"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  // Neither the wipe nor the new level reached the file, although memory already answers as if
  // both had.
  EXPECT_EQ(Query(DbPath(), "SELECT key FROM kv"), (Rows{{"Old"}}));

  // One successful write has to bring along what was refused before it, in order: the wipe removes
  // "Old", then Level 5 and Stars 3 go in.
  KeyValueStore::SetInt("Stars", 3);
  EXPECT_EQ(Query(DbPath(), "SELECT key, value FROM kv ORDER BY key"), (Rows{{"Level", "5"}, {"Stars", "3"}}));

  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  KeyValueStore::SetInt("Level", 6);
  // The lock is still held, so the save must admit that level 6 is not in the file; once the lock
  // is gone the next save succeeds without the value being set again.
  EXPECT_FALSE(KeyValueStore::Save());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(Query(DbPath(), "SELECT value FROM kv WHERE key = 'Level'"), (Rows{{"6"}}));
  KeyValueStore::Close();
}

// Another program on the save (the sqlite3 tool) holds its write lock for a moment; a write of ours waits for
// it instead of failing at once.
TEST_F(KeyValueStoreTest, AWriteWaitsBrieflyForAnotherConnectionToLetGo) {
  test::FaultyVfs vfs;
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetInt("Level", 40);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().string().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  int waits = 0;
  vfs.OnSleep([&] {
    // The lock is let go during the first wait, in the middle of the store's own write, so its
    // next attempt can succeed. The count keeps later waits from committing again.
    if (++waits == 1) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  {
    LogCapture log;
    KeyValueStore::SetInt("Level", 41);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
  }
  // The callback refers to `waits` and `other`, so it is taken out before that connection is
  // closed.
  vfs.OnSleep(nullptr);
  sqlite3_close(other);
  // Shows that the write really met the lock; without a wait the test would have proved nothing.
  EXPECT_GE(waits, 1);
  EXPECT_EQ(Query(DbPath(), "SELECT value FROM kv WHERE key = 'Level'"), (Rows{{"41"}}));
  KeyValueStore::Close();
}

// A text rewritten under its own key (the player record every few seconds) is updated in memory in place and
// written without a copy; each rewrite, longer or shorter, must still reach the file as it is, also the one
// after a refused write.
TEST_F(KeyValueStoreTest, ATextRewrittenInPlaceReachesTheFileEveryTime) {
  test::FaultyVfs vfs;  // makes the busy wait before the refusal pass at once
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  // Lengths 5, 63, 3000, 0, 1 and 65, so the text grows and shrinks in turn. A leftover tail or a
  // stale length from the rewrite before would show in the file.
  const std::vector<std::string> texts = {"short", std::string(63, 'a'), std::string(3000, 'b'), "", "x",
                                          std::string(65, 'c')};
  for (const std::string& text : texts) {
    KeyValueStore::SetString("properties", text);
    // Read by another connection while the store is open, so each rewrite must be committed by the
    // time SetString returns.
    EXPECT_EQ(Query(DbPath(), "SELECT value FROM kv WHERE key = 'properties'"), (Rows{{text}}));
  }

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().string().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    KeyValueStore::SetString("properties", "refused");
    const std::string error = OnlyError(log);
    EXPECT_EQ(error.rfind("KeyValueStore: could not write 'properties'", 0), 0u) << error;
  }
  EXPECT_EQ(KeyValueStore::GetString("properties"), "refused");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The refused text left no trace: the file still holds the last accepted one, 65 times 'c'.
  EXPECT_EQ(Query(DbPath(), "SELECT value FROM kv WHERE key = 'properties'"), (Rows{{texts.back()}}));

  KeyValueStore::SetString("properties", "after");
  EXPECT_EQ(Query(DbPath(), "SELECT value FROM kv WHERE key = 'properties'"), (Rows{{"after"}}));
  Reopen();
  EXPECT_EQ(KeyValueStore::GetString("properties"), "after");
  KeyValueStore::Close();
}

// After a failed Open the game plays on in memory. Only a store that did not exist yet is made from memory once
// the disk answers again; an existing one may hold a save that memory never saw, so it is left as it is.
TEST_F(KeyValueStoreTest, AfterAFailedOpenOnlyANewStoreIsMadeFromMemory) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "existing store" : "no store yet");
    std::error_code ec;
    fs::remove_all(dir_, ec);
    if (existed) {
      ASSERT_TRUE(KeyValueStore::Open(dir_));
      KeyValueStore::SetInt("Level", 40);
      KeyValueStore::Close();
    }
    {
      test::FaultyVfs vfs;
      // The very first call fails and so do all later ones until Heal, so the open cannot succeed
      // in either case.
      vfs.FailAt(1, SQLITE_IOERR, test::FaultyVfs::Persistence::ForGood);
      LogCapture log;
      EXPECT_FALSE(KeyValueStore::Open(dir_));
      KeyValueStore::SetInt("Level", 1);
      vfs.Heal();
      // This write is the first contact with a working disk. A store that did not exist is created
      // here and also receives the level set while the disk failed.
      KeyValueStore::SetInt("Stars", 3);
      EXPECT_EQ(KeyValueStore::IsOpen(), !existed);
      EXPECT_EQ(KeyValueStore::Save(), !existed);
      OnlyError(log);
      KeyValueStore::Close();  // its connection runs through the shim
    }
    Reopen();
    // The existing save keeps its 40 and gets no Stars, while the new store holds the 1 and the 3
    // from memory.
    EXPECT_EQ(KeyValueStore::GetInt("Level", 0), existed ? 40 : 1);
    EXPECT_EQ(KeyValueStore::HasKey("Stars"), !existed);
    KeyValueStore::Close();
  }
}

TEST_F(KeyValueStoreTest, EverySetSurvivesAKilledProcess) {
  // The block runs in a child process. _Exit skips destructors and exit handlers, so nothing gets
  // closed or saved on the way out, and the file holds only what each set had already written.
  EXPECT_EXIT(
      {
        KeyValueStore::Open(dir_);
        KeyValueStore::SetInt("Level", 7);
        KeyValueStore::SetString("MusicVolume", "false");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  EXPECT_EQ(KeyValueStore::GetInt("Level", 1), 7);
  EXPECT_EQ(KeyValueStore::GetString("MusicVolume", "true"), "false");
}

// Play never waits for the disk: a commit goes into the write-ahead log in the system's cache, the store's
// worker checkpoints it with the fsyncs that takes, and the log never starts over under a commit, which would
// sync the log's header first. Only the shim sees the store's own connection, so it counts the main thread alone.
TEST_F(KeyValueStoreTest, WritesAndSavesNeverSyncOnTheCallingThread) {
  test::FaultyVfs vfs;
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  vfs.CountOnly({test::FaultyVfs::Call::Sync});
  // Syncs made inside Flush are expected, so they are added up separately and taken off the total
  // at the end.
  uint64_t flushSyncs = 0;
  for (int save = 1; save <= 30; ++save) {
    KeyValueStore::SetInt("Level", save);
    KeyValueStore::SetString("properties", std::string(300, static_cast<char>('a' + save % 26)));
    ASSERT_TRUE(KeyValueStore::Save());
    // Going to the background waits for the disk, on purpose; the log it starts over must not make the next
    // commit sync its header.
    if (save % 5 == 0) {
      // Every fifth save is followed by a flush, six in all, so the commits that come right after
      // a log was started over are covered too.
      const uint64_t before = vfs.Calls();
      ASSERT_TRUE(KeyValueStore::Flush());
      flushSyncs += vfs.Calls() - before;
    }
  }
  // What remains are the syncs made on this thread by opening after the count began, setting and
  // saving: there must be none.
  EXPECT_EQ(vfs.Calls() - flushSyncs, 0u);
  KeyValueStore::Close();
  Reopen();
  EXPECT_EQ(KeyValueStore::GetInt("Level", 0), 30);
  EXPECT_EQ(KeyValueStore::GetString("properties"), std::string(300, static_cast<char>('a' + 30 % 26)));
  KeyValueStore::Close();
}

TEST_F(KeyValueStoreTest, FlushAndCloseCheckpointIntoTheMainFile) {
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetInt("Level", 4);
  ASSERT_TRUE(KeyValueStore::Flush());
  // The main file alone, as a player would copy it while the game runs, holds the save.
  const fs::path copy = dir_ / "copy" / "inkshield.db";
  fs::create_directories(copy.parent_path());
  // The log is deliberately not copied. Had Flush left the row only there, the copy would come up
  // without it.
  fs::copy_file(DbPath(), copy);
  EXPECT_EQ(Query(copy, "SELECT key, value FROM kv"), (Rows{{"Level", "4"}}));

  KeyValueStore::SetInt("Level", 5);
  KeyValueStore::Close();
  const fs::path wal = dir_ / "inkshield.db-wal";
  // SQLite removes the log when the last connection closes cleanly; an empty one that stays behind
  // is accepted as well.
  EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
}

// A session that runs for hours commits a page to the log every few seconds; the log is folded in and started
// over whenever the app goes to the background, so it stays as small as a fresh one.
TEST_F(KeyValueStoreTest, FlushStartsTheLogOverAndTheStoreGoesOn) {
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  const fs::path wal = dir_ / "inkshield.db-wal";
  // Size of the log just after opening a new store, used as the measure for "small" further down.
  const auto freshLog = fs::file_size(wal);
  for (int save = 1; save <= 200; ++save) KeyValueStore::SetString("properties", std::string(300, 'a' + save % 26));
  // Makes sure the log really grew before the flush, or the check that it shrank would pass for
  // nothing.
  ASSERT_GT(fs::file_size(wal), 10 * freshLog);
  ASSERT_TRUE(KeyValueStore::Flush());
  EXPECT_LE(fs::file_size(wal), freshLog);
  KeyValueStore::SetInt("Level", 9);
  ASSERT_TRUE(KeyValueStore::Flush());
  // A second flush with nothing new to fold in must succeed too, and the write after it must still
  // find its way into the file.
  ASSERT_TRUE(KeyValueStore::Flush());
  KeyValueStore::SetInt("Stars", 2);
  Reopen();
  EXPECT_EQ(KeyValueStore::GetInt("Level", 0), 9);
  EXPECT_EQ(KeyValueStore::GetInt("Stars", 0), 2);
  EXPECT_EQ(KeyValueStore::GetString("properties"), std::string(300, 'a' + 200 % 26));
  KeyValueStore::Close();
}

TEST_F(KeyValueStoreTest, MissingDataDirectoryIsCreated) {
  // The fixture removed dir_ itself, so three levels of directories have to be made here.
  const fs::path nested = dir_ / "a" / "b";
  ASSERT_TRUE(KeyValueStore::Open(nested));
  KeyValueStore::SetInt("Level", 2);
  KeyValueStore::Close();
  EXPECT_EQ(Query(nested / "inkshield.db", "SELECT value FROM kv"), (Rows{{"2"}}));
}

TEST_F(KeyValueStoreTest, DataDirectoryThatCannotBeCreatedRunsInMemory) {
  fs::create_directories(dir_);
  // A plain file stands where a directory is needed, which no permission can get around, so this
  // fails for root as well.
  WriteBytes(dir_ / "file", "not a directory");
  const fs::path impossible = dir_ / "file" / "data";

  LogCapture log;
  EXPECT_FALSE(KeyValueStore::Open(impossible));
  const std::string error = OnlyError(log);
  EXPECT_EQ(error.rfind("KeyValueStore: ", 0), 0u) << error;
  EXPECT_NE(error.find(impossible.string()), std::string::npos) << error;

  KeyValueStore::SetInt("Level", 3);
  EXPECT_EQ(KeyValueStore::GetInt("Level", 1), 3);
  // There is no file to save to, so the answer is false, but the game has already been told once
  // and no second line may follow.
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(KeyValueStoreTest, WithoutAnOpenStoreValuesLiveInMemoryOnly) {
  LogCapture log;
  EXPECT_FALSE(KeyValueStore::IsOpen());
  EXPECT_EQ(KeyValueStore::GetInt("Level", 1), 1);
  KeyValueStore::SetString("SoundVolume", "false");
  EXPECT_EQ(KeyValueStore::GetString("SoundVolume", "true"), "false");
  KeyValueStore::DeleteAll();
  EXPECT_FALSE(KeyValueStore::HasKey("SoundVolume"));
  EXPECT_FALSE(KeyValueStore::Save());
  // No open was tried and so nothing failed; running without a store is silent, unlike a failed
  // open.
  EXPECT_TRUE(log.Entries().empty());

  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetInt("Level", 8);
  KeyValueStore::Close();
  // Close empties memory, so values of one store cannot leak into the next one opened.
  EXPECT_FALSE(KeyValueStore::HasKey("Level"));
}

TEST_F(KeyValueStoreTest, RowsNotMatchingTheirKindAreSkippedWithAWarning) {
  fs::create_directories(dir_);
  // Each bad row breaks one rule: digits stored as text, a fraction, a number beyond int (2 to the
  // power of 40), a blob where text belongs, and an unknown kind. Level is the one good row and
  // must still load.
  Query(DbPath(),
        "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
        "INSERT INTO kv VALUES('Text as int', 'int', '12'), ('Fraction', 'int', 1.5), ('Too big', 'int', 1099511627776),"
        "  ('Bytes', 'string', x'00'), ('Flag', 'bool', 1), ('Level', 'int', 4)");

  LogCapture log;
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  EXPECT_EQ(KeyValueStore::GetInt("Level", 1), 4);
  const std::vector<std::pair<std::string, std::string>> skipped = {
      {"Text as int", "int"}, {"Fraction", "int"}, {"Too big", "int"}, {"Bytes", "string"}, {"Flag", "bool"}};
  for (const auto& [key, kind] : skipped) {
    EXPECT_FALSE(KeyValueStore::HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "KeyValueStore: ignoring stored key '" + key + "': kind '" + kind + "' does not match its value"))
        << key;
  }
  // A few odd rows do not make the file unreadable, so it must not be moved aside and the good row
  // not lost with it.
  EXPECT_FALSE(log.ContainsSubstring("broken"));

  // Memory never took this key in, yet deleting it must still remove its row from the file.
  KeyValueStore::DeleteKey("Flag");
  EXPECT_EQ(Query(DbPath(), "SELECT count(*) FROM kv WHERE key = 'Flag'"), (Rows{{"0"}}));
}

// Files that are not a readable store, each made in an empty data directory.
struct UnreadableCase {
  const char* name;
  // Gets the path of the database file and may also put companion files such as the log next to
  // it.
  void (*make)(const fs::path& db);
};

// Neither file has a valid header. The log is there to check that it is moved along with the
// database.
void MakeRandomBytes(const fs::path& db) {
  WriteBytes(db, RandomBytes(5000, 1));
  WriteBytes(fs::path(db.string() + "-wal"), RandomBytes(700, 2));
}

// A sound database that has no kv table at all, so only its content gives it away.
void MakeOtherDatabase(const fs::path& db) { Query(db, "CREATE TABLE scores(player TEXT, points INTEGER)"); }

// The table name fits but the kind column is missing, so finding a table called kv is not enough.
void MakeOtherKvLayout(const fs::path& db) { Query(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)"); }

// A store whose table pages were overwritten: the header is intact, so only the integrity check can tell.
void MakeCorruptPages(const fs::path& db) {
  // Journal mode DELETE keeps all pages in the main file, where the bytes are then overwritten.
  // 400 rows of 200 characters make about 80 KB, well past the pages that get damaged.
  Query(db,
        "PRAGMA journal_mode=DELETE;"
        "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        "  INSERT INTO kv SELECT 'key' || i, 'string', printf('%.200c', 'v') FROM n");
  std::string bytes = ReadBytes(db);
  ASSERT_GT(bytes.size(), 6u * 4096);
  const std::string noise = RandomBytes(4 * 4096, 3);
  // Replaces bytes 8192 to 24575, which are pages 3 to 6 at 4096 bytes each. Page 1 with the
  // header and the schema stays as it was, and the size check above keeps the range inside the
  // file.
  bytes.replace(2 * 4096, noise.size(), noise);
  WriteBytes(db, bytes);
}

// KeyValueStoreTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class UnreadableFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsMovedAsideAndReplacedByAFreshStore) {
  fs::create_directories(dir_);
  GetParam().make(DbPath());
  // Read before the store opens, as the comparison below must show that moving the file aside did
  // not change a byte.
  const std::string original = ReadBytes(DbPath());
  const bool hadWal = fs::exists(dir_ / "inkshield.db-wal");
  const std::string originalWal = hadWal ? ReadBytes(dir_ / "inkshield.db-wal") : std::string();

  LogCapture log;
  ASSERT_TRUE(KeyValueStore::Open(dir_));

  std::vector<fs::path> broken;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    // The moved log and shared-memory files begin with the same name, so they are left out to
    // count only databases.
    if (name.rfind("inkshield.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      broken.push_back(entry.path());
  }
  ASSERT_EQ(broken.size(), 1u);
  // Compared inside EXPECT_TRUE, so a failure does not print thousands of raw bytes.
  EXPECT_TRUE(ReadBytes(broken[0]) == original);
  if (hadWal) {
    // SQLite finds a log by the database name plus "-wal", so the log has to carry the new name
    // for the moved pair to stay together.
    EXPECT_TRUE(ReadBytes(broken[0].string() + "-wal") == originalWal);
  }
  const std::string error = OnlyError(log);
  EXPECT_EQ(error.rfind("KeyValueStore: ", 0), 0u) << error;
  EXPECT_NE(error.find(DbPath().string()), std::string::npos) << error;
  // The line must name both the old and the new path, so that the player can find the file that
  // was moved, and it must stay a single line.
  EXPECT_NE(error.find(broken[0].string()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;

  KeyValueStore::SetInt("Level", 2);
  // The replacement has to be a working store on disk: the value must come back from the file, and
  // opening it again must not fail.
  Reopen();
  EXPECT_EQ(KeyValueStore::GetInt("Level", 1), 2);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"RandomBytes", MakeRandomBytes},
                                           UnreadableCase{"OtherDatabase", MakeOtherDatabase},
                                           UnreadableCase{"OtherKvLayout", MakeOtherKvLayout},
                                           UnreadableCase{"CorruptPages", MakeCorruptPages}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace ink
