/*
 * Checks what an observer of the key-value store is told about a write, and what the journal makes
 * of it. The journal cases attach an AutoplayJournal, change the store and compare the whole text
 * file. The last case attaches an observer that reads the database itself around each write. The
 * store is shared by the whole process, so the fixture closes it before and after each case.
 */
#include "app/AutoplayJournal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "support/FaultyVfs.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

class AutoplayJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::Close();
    dir_ = fs::temp_directory_path() /
           ("inkshield-journal-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The observer was a local of the test body and is gone by now, so the store must drop its
    // pointer before anything else is done with it.
    KeyValueStore::SetObserver(nullptr);
    KeyValueStore::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string JournalText() const {
    std::ifstream in(dir_ / "journal.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir_;
};

TEST_F(AutoplayJournalTest, EveryWriteIsAnIntentLineThenADoneLine) {
  AutoplayJournal journal;
  ASSERT_TRUE(journal.Open((dir_ / "journal.txt").string()));
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetObserver(&journal);
  KeyValueStore::SetInt("Level", -3);
  // Spaces, newlines, '%' and '*' would break a line apart or read as the wipe.
  KeyValueStore::SetString("odd key*", "a b\n100%");
  KeyValueStore::DeleteKey("Level");
  KeyValueStore::DeleteAll();
  // Values carry i: or s: for their type, and a deletion has a dash instead. A bare * as key
  // stands for the wipe, which is why the star in "odd key*" is written %2A.
  EXPECT_EQ(JournalText(),
            "intent Level i:-3\ndone Level i:-3\n"
            "intent odd%20key%2A s:a%20b%0A100%25\ndone odd%20key%2A s:a%20b%0A100%25\n"
            "intent Level -\ndone Level -\n"
            "intent * -\ndone * -\n");
}

// A text set again under its key (the player record, the progress record) is rewritten in place, and the
// journal watches it there, a refused rewrite included.
TEST_F(AutoplayJournalTest, ATextRewrittenUnderItsKeyIsJournalledWithItsRefusal) {
  AutoplayJournal journal;
  ASSERT_TRUE(journal.Open((dir_ / "journal.txt").string()));
  test::FaultyVfs vfs;
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetString("properties", "a");
  // Attached after the first text is stored, so only the two rewrites, "bb" and "c", reach the
  // journal.
  KeyValueStore::SetObserver(&journal);
  KeyValueStore::SetString("properties", "bb");
  // Counting starts here, so the first file write made for "c" is the one refused, and its intent
  // line ends in "failed" instead of "done".
  vfs.CountOnly({test::FaultyVfs::Call::Write});
  vfs.FailAt(1, SQLITE_FULL, test::FaultyVfs::Persistence::Once);
  KeyValueStore::SetString("properties", "c");
  KeyValueStore::SetObserver(nullptr);
  // Closed here and not left to TearDown, because vfs is destroyed when this body ends.
  KeyValueStore::Close();
  EXPECT_EQ(JournalText(), "intent properties s:bb\ndone properties s:bb\nintent properties s:c\nfailed properties s:c\n");
}

TEST_F(AutoplayJournalTest, AStoreInMemoryOnlyJournalsNothing) {
  AutoplayJournal journal;
  ASSERT_TRUE(journal.Open((dir_ / "journal.txt").string()));
  // The store was not opened after the Close in SetUp, so there is no file behind these writes.
  KeyValueStore::SetObserver(&journal);
  KeyValueStore::SetInt("Level", 4);
  KeyValueStore::DeleteAll();
  EXPECT_EQ(JournalText(), "");
}

// What the crash harness relies on: at "intent" the file still holds the old value, at "done" the new one.
class FileReadingObserver : public KeyValueStoreObserver {
 public:
  explicit FileReadingObserver(const fs::path& db) { sqlite3_open_v2(db.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
  ~FileReadingObserver() override { sqlite3_close(db_); }
  FileReadingObserver(const FileReadingObserver&) = delete;
  FileReadingObserver& operator=(const FileReadingObserver&) = delete;

  void BeforeWrite(const Write& write) override { seen.push_back("before " + Stored(write.key)); }
  void AfterWrite(const Write& write, bool written) override {
    seen.push_back(std::string(written ? "after " : "failed ") + Stored(write.key));
  }
  std::vector<std::string> seen;

 private:
  // Asks through a connection of its own, which sees only committed data; "absent" means that the
  // key has no row. The key is bound with its length because a string_view need not end in a null
  // byte.
  std::string Stored(std::string_view key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string value = "absent";
    if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
  }
  sqlite3* db_ = nullptr;
};

TEST_F(AutoplayJournalTest, TheObserverSeesTheFileBeforeAndAfterTheCommit) {
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetString("SoundVolume", "true");
  FileReadingObserver observer(dir_ / "inkshield.db");
  KeyValueStore::SetObserver(&observer);
  KeyValueStore::SetString("SoundVolume", "false");
  KeyValueStore::DeleteKey("SoundVolume");
  // The first two entries come from the rewrite, the last two from the deletion.
  EXPECT_EQ(observer.seen, (std::vector<std::string>{"before true", "after false", "before false", "after absent"}));
}

}  // namespace
}  // namespace ink
