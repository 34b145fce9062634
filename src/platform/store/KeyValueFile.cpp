#include "platform/store/KeyValueFile.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/TextParse.h"
#include "platform/store/SqliteMemory.h"

namespace ink {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";
constexpr const char* kKindInt = "int";
constexpr const char* kKindString = "string";
// Another connection to the save (the sqlite3 tool, say) holds its locks for a moment: a write waits that long
// before it counts as failed, short enough that a frame barely notices.
constexpr int kBusyTimeoutMs = 100;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path WithSuffix(fs::path path, const char* suffix) {
  path += suffix;
  return path;
}

bool AnyExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec) || fs::exists(WithSuffix(path, "-wal"), ec) || fs::exists(WithSuffix(path, "-shm"), ec);
}

// SQLite reads '?' and '#' in a file URI as the start of its query or fragment, and '%' as an escape.
std::string FileUri(const fs::path& path) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    if (c == '?' || c == '#' || c == '%') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

// An empty view may carry no pointer at all, which SQLite would bind as NULL instead of an empty key.
const char* NonNull(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

std::string ColumnString(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The integrity check reports a page it could not read as a finding ("unable to get the page. error code=10")
// instead of failing. Only codes that mean damage make the file broken; any other (an I/O error, a full disk)
// says nothing about the file, which must then be left alone rather than moved aside.
bool CheckCouldNotRead(const std::string& report) {
  constexpr std::string_view marker = "error code";
  for (size_t at = report.find(marker); at != std::string::npos; at = report.find(marker, at + marker.size())) {
    size_t digits = at + marker.size();
    while (digits < report.size() && (report[digits] == '=' || report[digits] == ' ')) ++digits;
    size_t end = digits;
    while (end < report.size() && report[end] >= '0' && report[end] <= '9') ++end;
    const std::optional<uint64_t> code = TextParse::Digits(std::string_view(report).substr(digits, end - digits));
    if (!code || end - digits > 9) continue;
    const int primary = static_cast<int>(*code & 0xff);
    if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) return true;
  }
  return false;
}

// The file's own header, bytes 18 and 19 (the versions to write and to read it with): 2 for a file that keeps
// a write-ahead log.
bool HeaderSaysLog(const fs::path& dbPath) {
  std::ifstream file(dbPath, std::ios::binary);
  char header[20] = {};
  return file.read(header, sizeof header) && header[18] == 2 && header[19] == 2;
}

// The file and its -wal and -shm go together: a stale -wal left beside a fresh file would be replayed into it.
bool MoveAside(const fs::path& dbPath, fs::path& brokenPath, std::string& error) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string base =
      dbPath.filename().string() + ".broken-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  brokenPath = dbPath.parent_path() / base;
  // Two failures within one second must not overwrite the first broken copy.
  for (int n = 2; AnyExists(brokenPath); ++n) brokenPath = dbPath.parent_path() / (base + "." + std::to_string(n));

  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(dbPath, suffix);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(brokenPath, suffix), ec);
    if (ec) {
      error = "cannot move " + Quoted(from) + " aside: " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

KeyValueFile::KeyValueFile(fs::path path) : path_(std::move(path)) {}

KeyValueFile::~KeyValueFile() { Disconnect(); }

std::unique_ptr<KeyValueFile> KeyValueFile::Open(const fs::path& dataDir, StoredValueMap& values,
                                                 std::string& report) {
  values.clear();
  report.clear();
  if (dataDir.empty()) {
    report = "KeyValueStore: no data directory given; values are kept in memory only";
    return nullptr;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    report = "KeyValueStore: cannot create data directory " + Quoted(dataDir) + ": " +
             (ec ? ec.message() : std::string("not a directory")) + "; values are kept in memory only";
    return nullptr;
  }

  // Before SQLite's first use; a steady write then reuses SQLite's memory instead of allocating.
  SqliteMemory::Install();
  std::unique_ptr<KeyValueFile> file(new KeyValueFile(dataDir / kFileName));
  const bool existed = fs::exists(file->path_, ec);
  std::string reason;
  ConnectResult result = file->Connect(values, reason);
  if (result == ConnectResult::Broken) {
    file->Disconnect();
    values.clear();
    fs::path brokenPath;
    std::string moveError;
    if (!MoveAside(file->path_, brokenPath, moveError)) {
      report = "KeyValueStore: " + Quoted(file->path_) + " cannot be read (" + reason + ") and " + moveError +
               "; values are kept in memory only";
      return nullptr;
    }
    report = "KeyValueStore: " + Quoted(file->path_) + " cannot be read (" + reason + "); moved it to " +
             Quoted(brokenPath);
    result = file->Connect(values, reason);
    report += result == ConnectResult::Ok ? " and started a fresh store" : " but cannot start a fresh store";
  }
  if (result == ConnectResult::Unusable && existed && report.empty()) {
    // The save is there but cannot be written (a read-only file or folder, a full disk): showing it beats
    // starting the player from level 1. Writing is tried again later (ReopenForWriting).
    file->Disconnect();
    std::string readReason;
    if (file->ConnectReadOnly(values, readReason) == ConnectResult::Ok) {
      report = "KeyValueStore: cannot write " + Quoted(file->path_) + " (" + reason +
               "); showing the saved values and keeping changes in memory until it can be written";
      return file;
    }
  }
  if (result != ConnectResult::Ok) {
    file->Disconnect();
    values.clear();
    report = (report.empty() ? "KeyValueStore: cannot open " + Quoted(file->path_) : report) + " (" + reason +
             "); values are kept in memory only";
    return nullptr;
  }
  return file;
}

bool KeyValueFile::Exists(const fs::path& dataDir) { return !dataDir.empty() && AnyExists(dataDir / kFileName); }

KeyValueFile::ConnectResult KeyValueFile::Connect(StoredValueMap& values, std::string& reason) {
  values.clear();
  bool createTable = true;
  bool inspectWritable = false;
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    // A read-only look first: a read-write connection would checkpoint or delete the -wal of a file that turns
    // out broken, and a file moved aside should keep the bytes it had.
    if (sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      return SqliteFailure(reason);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    ConnectResult inspected = Inspect(createTable, reason);
    // A write-ahead log that needs recovery (after a failed write or a crash at the wrong moment) cannot be
    // read without write access at all; refusing here would lock the player out of the save on every start.
    // The read-write connection recovers it and is inspected instead.
    inspectWritable = inspected != ConnectResult::Ok && (sqlite3_errcode(db_) & 0xff) == SQLITE_READONLY;
    Disconnect();
    if (inspected != ConnectResult::Ok && !inspectWritable) return inspected;
  }

  if (ConnectResult result = ConnectWritable(inspectWritable, createTable, reason); result != ConnectResult::Ok)
    return result;
  return LoadValues(values, reason);
}

KeyValueFile::ConnectResult KeyValueFile::ConnectWritable(bool inspectFirst, bool& createTable, std::string& reason) {
  if (sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return SqliteFailure(reason);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite quietly falls back to read-only for a write-protected file; every set would then fail one by one.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    return ConnectResult::Unusable;
  }
  if (inspectFirst)
    if (ConnectResult inspected = Inspect(createTable, reason); inspected != ConnectResult::Ok) return inspected;
  std::string mode;
  if (!QueryText("PRAGMA journal_mode=WAL", mode)) return SqliteFailure(reason);
  if (mode != "wal") Log::Warning("KeyValueStore: write-ahead log unavailable, journal mode is '" + mode + "'");
  // With the write-ahead log, NORMAL keeps every commit across a process kill; only a power cut can drop the
  // commits since the last checkpoint. Checkpoints are the worker's: SQLite's own would run on this thread in
  // the middle of a commit, with two fsyncs.
  if (!Exec("PRAGMA synchronous=NORMAL")) return SqliteFailure(reason);
  if (mode == "wal" && !Exec("PRAGMA wal_autocheckpoint=0")) return SqliteFailure(reason);
  if (createTable && !Exec(kCreateTable)) return SqliteFailure(reason);
  createTable = false;

  const bool prepared =
      Prepare("BEGIN IMMEDIATE", &begin_) && Prepare("COMMIT", &commit_) && Prepare("ROLLBACK", &rollback_) &&
      Prepare("INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
              &upsert_) &&
      Prepare("DELETE FROM kv WHERE key = ?1", &deleteOne_) && Prepare("DELETE FROM kv", &deleteAll_);
  if (!prepared) return SqliteFailure(reason);
  if (mode == "wal") StartLog();
  return ConnectResult::Ok;
}

void KeyValueFile::StartLog() {
  // A log of a killed run is still whole; folded in and emptied here, it does not grow on across runs.
  if (LogHasContent()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // The first commit into an empty log writes and syncs its header: a commit that changes nothing does it now.
  // When it fails no worker starts: the log is then folded in at close, and the write that meets the fault
  // reports it.
  std::string version;
  if (!QueryText("PRAGMA user_version", version) || version.empty()) return;
  if (!Exec(("PRAGMA user_version=" + version).c_str())) return;
  // A failure while the file was switched to the log can leave this connection logging over a file that says
  // otherwise; a second connection would read that file in the other mode, or even delete the log beside an
  // empty one. Such a file is checkpointed at close only.
  if (!HeaderSaysLog(path_)) return;
  checkpointer_ = std::make_unique<KeyValueCheckpointer>(path_);
  checkpointer_->Request();
}

KeyValueFile::ConnectResult KeyValueFile::ConnectReadOnly(StoredValueMap& values, std::string& reason) {
  // The usual read-only connection sees the write-ahead log as well. Where even that fails (a read-only folder
  // where the log's files cannot be made, a full disk where its index cannot grow), the main file is read alone:
  // it holds the whole save unless a log is left over, and then that way would show stale values.
  for (const bool mainFileAlone : {false, true}) {
    Disconnect();
    values.clear();
    if (mainFileAlone && LogHasContent()) break;
    const std::string uri = FileUri(path_) + (mainFileAlone ? "?immutable=1" : "");
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      SqliteFailure(reason);
      continue;
    }
    bool createTable = false;
    ConnectResult result = Inspect(createTable, reason);
    if (result == ConnectResult::Ok) result = LoadValues(values, reason);
    if (result == ConnectResult::Ok) {
      readOnly_ = true;
      tableMissing_ = createTable;
      return result;
    }
  }
  Disconnect();
  values.clear();
  return ConnectResult::Unusable;
}

bool KeyValueFile::ReopenForWriting(std::string& error) {
  if (!readOnly_) return true;
  sqlite3* reader = db_;
  db_ = nullptr;
  bool createTable = tableMissing_;
  std::string reason;
  if (ConnectWritable(false, createTable, reason) != ConnectResult::Ok) {
    Disconnect();
    db_ = reader;
    error = reason;
    return false;
  }
  sqlite3_close_v2(reader);
  readOnly_ = false;
  tableMissing_ = false;
  return true;
}

bool KeyValueFile::CanWrite(std::string& error) const {
  if (db_ == nullptr) error = "the store is closed";
  else if (readOnly_) error = "the file is open read-only";
  else return true;
  return false;
}

bool KeyValueFile::LogHasContent() const {
  std::error_code ec;
  const uintmax_t size = fs::file_size(WithSuffix(path_, "-wal"), ec);
  return !ec && size > 0;
}

KeyValueFile::ConnectResult KeyValueFile::Inspect(bool& createTable, std::string& reason) {
  createTable = false;
  std::string check;
  if (!QueryText("PRAGMA quick_check", check)) return SqliteFailure(reason);
  if (check != "ok") {
    // The check's report spans lines; the log gets one line with the start of it.
    for (char& c : check)
      if (c == '\n') c = ' ';
    const bool couldNotRead = CheckCouldNotRead(check);
    if (check.size() > 160) check = check.substr(0, 160) + "...";
    if (couldNotRead) {
      reason = "reading failed during the integrity check: " + check;
      return ConnectResult::Unusable;
    }
    reason = "integrity check: " + check;
    return ConnectResult::Broken;
  }

  sqlite3_stmt* statement = nullptr;
  if (!Prepare("SELECT count(*), sum(name = 'kv' AND type = 'table') FROM sqlite_schema", &statement))
    return SqliteFailure(reason);
  int64_t objects = 0;
  int64_t kvTables = 0;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    objects = sqlite3_column_int64(statement, 0);
    kvTables = sqlite3_column_int64(statement, 1);
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_ROW) return SqliteFailure(reason);

  if (kvTables == 0) {
    if (objects > 0) {
      reason = "it holds other data and no kv table";
      return ConnectResult::Broken;
    }
    createTable = true;
    return ConnectResult::Ok;
  }

  struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
  };
  // The key column's NOT NULL flag is left open: SQLite allows it either way on a primary key.
  constexpr Column kExpected[] = {{"key", "TEXT", false, true}, {"kind", "TEXT", true, false}, {"value", "", true, false}};
  if (!Prepare("SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid", &statement))
    return SqliteFailure(reason);
  size_t count = 0;
  bool matches = true;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    if (count < std::size(kExpected)) {
      const Column& want = kExpected[count];
      matches = matches && ColumnString(statement, 0) == want.name && ColumnString(statement, 1) == want.type &&
                (!want.notNull || sqlite3_column_int(statement, 2) != 0) &&
                (sqlite3_column_int(statement, 3) != 0) == want.primaryKey;
    }
    ++count;
  }
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) return SqliteFailure(reason);
  if (!matches || count != std::size(kExpected)) {
    reason = "the kv table has another layout";
    return ConnectResult::Broken;
  }
  return ConnectResult::Ok;
}

KeyValueFile::ConnectResult KeyValueFile::LoadValues(StoredValueMap& values, std::string& reason) {
  sqlite3_stmt* statement = nullptr;
  if (!Prepare("SELECT key, kind, value FROM kv", &statement)) return SqliteFailure(reason);
  skippedKeys_.clear();
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::string key = ColumnString(statement, 0);
    const std::string kind = ColumnString(statement, 1);
    const int type = sqlite3_column_type(statement, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      const int64_t value = sqlite3_column_int64(statement, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        values.insert_or_assign(std::move(key), static_cast<int>(value));
        continue;
      }
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      values.insert_or_assign(std::move(key), ColumnString(statement, 2));
      continue;
    }
    // A hand-edited row should cost that one key, not the whole save.
    Log::Warning("KeyValueStore: ignoring stored key '" + key + "': kind '" + kind + "' does not match its value");
    skippedKeys_.insert(std::move(key));
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    values.clear();
    skippedKeys_.clear();
    return SqliteFailure(reason);
  }
  return ConnectResult::Ok;
}

bool KeyValueFile::Write(bool wipeFirst, const StoredKeySet& dirtyKeys, const StoredValueMap& values, std::string& error) {
  if (!CanWrite(error)) return false;
  if (!Run(begin_, error)) return false;
  bool ok = !wipeFirst || Run(deleteAll_, error);
  for (auto key = dirtyKeys.begin(); ok && key != dirtyKeys.end(); ++key) ok = Store(*key, values, error);
  ok = ok && Run(commit_, error);
  if (!ok) RollBack();
  if (ok && checkpointer_) checkpointer_->Request();
  return ok;
}

bool KeyValueFile::WriteKey(std::string_view key, const StoredValueMap& values, std::string& error) {
  if (!CanWrite(error)) return false;
  if (!Run(begin_, error)) return false;
  const bool ok = Store(key, values, error) && Run(commit_, error);
  if (!ok) RollBack();
  if (ok && checkpointer_) checkpointer_->Request();
  return ok;
}

bool KeyValueFile::Store(std::string_view key, const StoredValueMap& values, std::string& error) {
  // Bound without a copy: Run resets the statement and clears the bindings before the key or text can change.
  const auto found = values.find(key);
  if (found == values.end()) {
    sqlite3_bind_text64(deleteOne_, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    return Run(deleteOne_, error);
  }
  sqlite3_bind_text64(upsert_, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const int* number = std::get_if<int>(&found->second)) {
    sqlite3_bind_text(upsert_, 2, kKindInt, -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, *number);
  } else {
    const std::string& text = std::get<std::string>(found->second);
    sqlite3_bind_text(upsert_, 2, kKindString, -1, SQLITE_STATIC);
    sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return Run(upsert_, error);
}

bool KeyValueFile::Checkpoint(std::string& error) {
  if (!CanWrite(error)) return false;
  // Its reader would hold the log open, and its checkpoint would race this one.
  checkpointer_.reset();
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool KeyValueFile::FoldLog() {
  // Without a worker the file is not in a log this connection may fold (see StartLog): close folds it.
  if (!checkpointer_) return false;
  // The worker's reader holds the log open below its place, which the truncating checkpoint must not meet.
  checkpointer_.reset();
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    // Another program reading the save holds a part of the log back: the worker goes on folding it in.
    checkpointer_ = std::make_unique<KeyValueCheckpointer>(path_);
    checkpointer_->Request();
    return false;
  }
  StartLog();
  return checkpointer_ != nullptr;
}

KeyValueFile::ConnectResult KeyValueFile::SqliteFailure(std::string& reason) const {
  if (db_ == nullptr) {
    reason = "out of memory";
    return ConnectResult::Unusable;
  }
  reason = sqlite3_errmsg(db_);
  const int primary = sqlite3_errcode(db_) & 0xff;
  // Only a file SQLite itself calls damaged is moved aside; a locked, missing or unwritable one is left alone.
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? ConnectResult::Broken : ConnectResult::Unusable;
}

bool KeyValueFile::Prepare(const char* sql, sqlite3_stmt** statement) {
  return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

bool KeyValueFile::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool KeyValueFile::QueryText(const char* sql, std::string& text) {
  sqlite3_stmt* statement = nullptr;
  if (!Prepare(sql, &statement)) return false;
  const int rc = sqlite3_step(statement);
  text = rc == SQLITE_ROW ? ColumnString(statement, 0) : std::string();
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool KeyValueFile::Run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

void KeyValueFile::RollBack() {
  if (sqlite3_get_autocommit(db_) != 0) return;
  std::string ignored;
  Run(rollback_, ignored);
}

void KeyValueFile::Disconnect() {
  checkpointer_.reset();
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &deleteOne_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace ink
