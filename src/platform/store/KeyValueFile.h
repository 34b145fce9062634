#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/KeyValueCheckpointer.h"
#include "platform/store/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ink {

// The disk side of the key-value store: one SQLite file, one connection, statements prepared once and reused.
// A commit lands in the write-ahead log without an fsync; a worker folds the log into the main file
// (KeyValueCheckpointer), so no write of the game waits for the disk itself.
// The file stays readable with the sqlite3 tool: kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL),
// kind 'int' (an integer value) or 'string' (a text value).
class KeyValueFile {
 public:
  static constexpr const char* kFileName = "inkshield.db";

  // Opens or creates the store in dataDir (creating the directory) and loads every value into `values`.
  // A file that is not a readable store is moved aside to <file>.broken-<unix time> and replaced by a fresh
  // one. A file that can be read but not written comes back read-only (ReadOnly()), with its values. Returns
  // nullptr when no file can be used; `values` is then empty. `report` gets the one error line
  // worth logging (the failure, or the move aside), or stays empty; the caller decides whether to log it.
  static std::unique_ptr<KeyValueFile> Open(const std::filesystem::path& dataDir, StoredValueMap& values,
                                            std::string& report);
  // Whether dataDir holds a store file (or its write-ahead log) at all.
  static bool Exists(const std::filesystem::path& dataDir);

  ~KeyValueFile();
  KeyValueFile(const KeyValueFile&) = delete;
  KeyValueFile& operator=(const KeyValueFile&) = delete;

  // One committed transaction: a wipe of the table when asked, then for each dirty key its value from
  // `values`, or its deletion when `values` no longer holds it. Nothing is written when it fails.
  bool Write(bool wipeFirst, const StoredKeySet& dirtyKeys, const StoredValueMap& values, std::string& error);
  // The same for one key alone.
  bool WriteKey(std::string_view key, const StoredValueMap& values, std::string& error);

  // Stops the worker, moves everything in the write-ahead log into the main file and empties the log, so the
  // main file alone holds the whole save. Blocks on the disk: for closing, never during play.
  bool Checkpoint(std::string& error);
  // Moves every commit into the main file and starts the log over, with its header written and the worker
  // running again, so that a long session's log does not keep growing and the next commit still syncs nothing.
  // Blocks on the disk: for going to the background, never during play. True when the main file holds every
  // commit made so far.
  bool FoldLog();

  const std::filesystem::path& Path() const { return path_; }

  // Open answers a file that exists but cannot be written (read-only, a full disk) with a read-only connection
  // over the saved values; every write then fails until ReopenForWriting succeeds.
  bool ReadOnly() const { return readOnly_; }
  // Keys whose rows were there at Open but skipped, their kind and value disagreeing (a hand-edited save).
  const StoredKeySet& SkippedKeys() const { return skippedKeys_; }
  // One attempt at a writable connection in place of the read-only one; true when the file is writable now.
  bool ReopenForWriting(std::string& error);

 private:
  enum class ConnectResult { Ok, Broken, Unusable };

  explicit KeyValueFile(std::filesystem::path path);

  ConnectResult Connect(StoredValueMap& values, std::string& reason);
  // The read-write connection with its pragmas, the table when `createTable` (then cleared) and the statements.
  ConnectResult ConnectWritable(bool inspectFirst, bool& createTable, std::string& reason);
  ConnectResult ConnectReadOnly(StoredValueMap& values, std::string& reason);
  // On a new writable connection in log mode: empties a log left by a killed run, writes the log's header and
  // starts the worker, all before play, so that no commit during play syncs anything.
  void StartLog();
  bool LogHasContent() const;
  // Whether a write may go to the file now; else `error` says why not (closed, or open read-only).
  bool CanWrite(std::string& error) const;
  // Integrity and layout of an existing file; an empty database is fine and gets its table (createTable).
  ConnectResult Inspect(bool& createTable, std::string& reason);
  ConnectResult LoadValues(StoredValueMap& values, std::string& reason);
  ConnectResult SqliteFailure(std::string& reason) const;
  bool Prepare(const char* sql, sqlite3_stmt** statement);
  bool Exec(const char* sql);
  bool QueryText(const char* sql, std::string& text);
  bool Run(sqlite3_stmt* statement, std::string& error);
  // Inside an open transaction: the key's value from `values`, or its deletion when `values` lacks it.
  bool Store(std::string_view key, const StoredValueMap& values, std::string& error);
  void RollBack();
  void Disconnect();

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool readOnly_ = false;
  bool tableMissing_ = false;
  StoredKeySet skippedKeys_;  // read-only over an empty database: the table is made once it can be written
  std::unique_ptr<KeyValueCheckpointer> checkpointer_;  // while writable in log mode
};

}  // namespace ink
