#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/store/KeyValueStore.h"
#include "progress/ProgressRecord.h"
#include "progress/UserAssetData.h"
#include "progress/UserDataManager.h"
#include "settings/StoredKeys.h"
#include "support/EngineHarness.h"
#include "support/FaultyVfs.h"

namespace ink::test {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// Reads a store file through a connection of its own, as a player would with the sqlite3 tool.
Rows Query(const fs::path& db, const char* sql) {
  Rows rows;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << db;
    sqlite3_close(handle);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row.emplace_back(text ? text : "NULL");
      }
    }
  } else {
    ADD_FAILURE() << sqlite3_errmsg(handle);
  }
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return rows;
}

class UserData : public EngineHarness {
 protected:
  void SetUp() override {
    KeyValueStore::Close();
    KeyValueStore::DeleteAll();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("inkshield-user-" + std::to_string(getpid()) + "-" + test->name());
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void TearDown() override {
    KeyValueStore::Close();  // later tests run in memory again
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void OpenStoreFile() { ASSERT_TRUE(KeyValueStore::Open(dir_)); }
  fs::path DbPath() const { return dir_ / "inkshield.db"; }
  fs::path WalPath() const { return dir_ / "inkshield.db-wal"; }

  UserDataManager* AddManager(const std::string& name) { return Create(name)->AddComponent<UserDataManager>(); }

  fs::path dir_;
};

TEST_F(UserData, FirstRunStoresExactlyTheDefaultsAndSavesTheStore) {
  OpenStoreFile();
  KeyValueStore::SetInt("Stale", 5);  // left by some other build: first start starts from nothing
  UserDataManager* manager = AddManager("UserDataManager");
  manager->userAssetData.userDataModels = UserDataModel{7, 9};
  StepFrames(1);

  // The main file alone holds the save once the store's worker has checkpointed it.
  ASSERT_TRUE(KeyValueStore::Flush());
  const fs::path copy = dir_ / "copy" / "inkshield.db";
  fs::create_directories(copy.parent_path());
  fs::copy_file(DbPath(), copy);
  EXPECT_EQ(Query(copy, "SELECT key, kind, value FROM kv ORDER BY key"),
            (Rows{{"InitDataUser", "string", "true"},
                  {"Level", "int", "1"},
                  {"MusicVolume", "string", "true"},
                  {"RangeShowRequireNetwork", "int", "1"},
                  {"RateUs", "int", "0"},
                  {"RequireNetwork", "int", "2"},
                  {"SoundVolume", "string", "true"},
                  {"level_isDoneGame_starCollect_isUnlock", "string", ProgressRecord::DefaultValue()}}));
  EXPECT_EQ(manager->userAssetData.userDataModels.id, 0);
  EXPECT_EQ(manager->userAssetData.userDataModels.currentLevel, 1);
}

TEST_F(UserData, SecondRunWritesNothing) {
  OpenStoreFile();
  KeyValueStore::SetString(StoredKeys::initDataUser, "true");
  KeyValueStore::SetInt(StoredKeys::level, 12);
  KeyValueStore::SetString(StoredKeys::progressRecord, "1_True_3_True/2_False_0_True");
  ASSERT_TRUE(KeyValueStore::Save());
  // The write-ahead log only grows while the store is open (it starts over at the next open).
  const uintmax_t logSize = fs::file_size(WalPath());

  UserDataManager* manager = AddManager("UserDataManager");
  manager->userAssetData.userDataModels = UserDataModel{7, 9};
  StepFrames(2);

  // Every write that changes the store lands in the write-ahead log at once; a log that did not grow means none did.
  EXPECT_EQ(fs::file_size(WalPath()), logSize);
  EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 1), 12);
  EXPECT_EQ(manager->userAssetData.userDataModels.id, 7) << "the record is replaced only at first start";
}

TEST_F(UserData, OnlyAMissingMarkerStartsAfreshADamagedOneIsRepaired) {
  struct Case {
    const char* name;
    std::optional<StoredValue> stored;  // nullopt: the key is absent
    bool initialises;
    bool repaired;
  };
  const Case cases[] = {{"absent", std::nullopt, true, false},
                        {"capital T", std::string("True"), false, true},
                        {"upper case", std::string("TRUE"), false, true},
                        {"false", std::string("false"), false, true},
                        {"empty", std::string(""), false, true},
                        {"padded", std::string(" true"), false, true},
                        {"stored as an int", 1, false, true},
                        {"exactly true", std::string("true"), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore::DeleteAll();
    KeyValueStore::SetInt(StoredKeys::level, 12);
    if (const int* number = c.stored ? std::get_if<int>(&*c.stored) : nullptr)
      KeyValueStore::SetInt(StoredKeys::initDataUser, *number);
    else if (c.stored)
      KeyValueStore::SetString(StoredKeys::initDataUser, std::get<std::string>(*c.stored));
    UserAssetData asset;
    asset.userDataModels = UserDataModel{7, 9};
    LogCapture log;
    asset.InitdatUser();
    EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 0), c.initialises ? 1 : 12);
    EXPECT_EQ(KeyValueStore::GetString(StoredKeys::initDataUser), "true");
    EXPECT_EQ(asset.userDataModels.id, c.initialises ? 0 : 7);
    size_t warnings = 0;
    for (const LogEntry& entry : log.Entries()) warnings += entry.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, c.repaired ? 1u : 0u);
  }
}

// A marker row whose kind and value disagree is skipped at load, so it reads as absent; it was stored all the
// same, and the save around it must survive.
TEST_F(UserData, AMarkerRowSkippedAtLoadIsRepairedNotTakenForAFirstStart) {
  fs::create_directories(dir_);
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().string().c_str(), &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle,
                         "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                         "INSERT INTO kv VALUES('InitDataUser', 'string', 1), ('Level', 'int', 12)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(handle);

  OpenStoreFile();
  EXPECT_FALSE(KeyValueStore::HasKey(StoredKeys::initDataUser));
  UserAssetData asset;
  asset.userDataModels = UserDataModel{7, 9};
  asset.InitdatUser();
  EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 0), 12);
  EXPECT_EQ(asset.userDataModels.id, 7);
  EXPECT_EQ(Query(DbPath(), "SELECT kind, value FROM kv WHERE key = 'InitDataUser'"), (Rows{{"string", "true"}}));
  EXPECT_FALSE(KeyValueStore::HadUnreadableRow(StoredKeys::initDataUser)) << "forgotten once set";
}

TEST_F(UserData, ASecondManagerDestroysItselfWithoutInitialising) {
  Time::SetTargetFrameRate(30);
  UserDataManager* first = AddManager("first");
  EXPECT_EQ(Time::TargetFrameRate(), 60);
  EXPECT_EQ(first->Owner().SceneHandle(), -1) << "survives scene loads";
  EXPECT_EQ(UserDataManager::GetInstance(), first);
  StepFrames(1);

  // A store that a manager would wipe, were it to initialise.
  KeyValueStore::DeleteAll();
  KeyValueStore::SetInt(StoredKeys::level, 12);
  Time::SetTargetFrameRate(30);
  Ref<SceneObject> second = Create("second");
  second->AddComponent<UserDataManager>();
  EXPECT_FALSE(second) << "destroyed at once";
  EXPECT_EQ(Time::TargetFrameRate(), 60);
  EXPECT_EQ(UserDataManager::GetInstance(), first);
  StepFrames(2);
  EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 1), 12);
  EXPECT_FALSE(KeyValueStore::HasKey(StoredKeys::initDataUser));
}

// A save that exists but cannot be written at start: the player keeps their progress on screen, no first start
// runs over it, and the manager tries the disk again a few seconds apart until the change lands.
TEST_F(UserData, AnUnwritableSaveKeepsItsProgressAndLandsOnceWritable) {
  OpenStoreFile();
  KeyValueStore::SetString(StoredKeys::initDataUser, "true");
  KeyValueStore::SetInt(StoredKeys::level, 12);
  KeyValueStore::Close();
  {
    FaultyVfs vfs;
    vfs.SetReadOnly(true);
    ASSERT_TRUE(KeyValueStore::Open(dir_));
    AddManager("UserDataManager");
    StepFrames(1);
    EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 1), 12) << "the save is shown, not started afresh";
    KeyValueStore::SetInt(StoredKeys::level, 13);
    StepSeconds(UserDataManager::kSaveRetryMs / 1000.0 * 2);
    EXPECT_TRUE(KeyValueStore::WritesPending());

    vfs.SetReadOnly(false);
    StepSeconds(1.0);
    EXPECT_TRUE(KeyValueStore::WritesPending()) << "attempts are seconds apart, not one a frame";
    StepSeconds(UserDataManager::kSaveRetryMs / 1000.0);
    EXPECT_FALSE(KeyValueStore::WritesPending());
    EXPECT_EQ(Query(DbPath(), "SELECT value FROM kv WHERE key = 'Level'"), (Rows{{"13"}}));
    KeyValueStore::Close();  // its connection runs through the shim
  }
}

TEST_F(UserData, AWinRecordsItsLevelEvenBelowTheStoredOne) {
  KeyValueStore::SetInt(StoredKeys::level, 12);
  UserAssetData asset;
  asset.userDataModels.UpdateDataUser(3);
  EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 1), 3);
  EXPECT_EQ(asset.userDataModels.currentLevel, 3);
  asset.UpdateLevelUser(5);
  EXPECT_EQ(KeyValueStore::GetInt(StoredKeys::level, 1), 5);
}

}  // namespace
}  // namespace ink::test
