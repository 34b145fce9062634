#include "platform/store/KeyValueCheckpointer.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace ink {

namespace {

// A moment's wait for the locks of the log's index that the main connection takes while it commits.
constexpr int kBusyTimeoutMs = 100;

// The system's own file layer, even while a test makes its shim the default: the shim counts and fails the
// calls of the store's own connection, which a worker's calls on the side would make unrepeatable.
const char* SystemVfsName() { return sqlite3_vfs_find("unix") != nullptr ? "unix" : nullptr; }

bool Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

KeyValueCheckpointer::KeyValueCheckpointer(const std::filesystem::path& dbPath)
    : worker_(&KeyValueCheckpointer::Run, this, dbPath) {}

KeyValueCheckpointer::~KeyValueCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void KeyValueCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    ++requested_;
  }
  wake_.notify_one();
}

void KeyValueCheckpointer::Run(std::filesystem::path dbPath) {
  connected_ = Connect(dbPath);
  if (!connected_)
    Log::Warning("KeyValueStore: the checkpoint worker cannot open " + dbPath.string() +
                 "; the write-ahead log is folded in at close only");
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || done_ < requested_; });
    if (stop_) break;
    const uint64_t target = requested_;
    lock.unlock();
    if (connected_) Fold();
    lock.lock();
    done_ = target;
  }
  lock.unlock();
  Disconnect();
}

bool KeyValueCheckpointer::Connect(const std::filesystem::path& dbPath) {
  const std::string path = dbPath.string();
  for (sqlite3** db : {&reader_, &folder_}) {
    if (sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE, SystemVfsName()) != SQLITE_OK) return false;
    sqlite3_busy_timeout(*db, kBusyTimeoutMs);
  }
  auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(reader_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
  };
  // The mode is asked before each checkpoint, which also makes the connection read the file: until it has, it
  // does not know the file keeps a log, and a checkpoint does nothing.
  return prepare("BEGIN", &begin_) && prepare("SELECT count(*) FROM sqlite_schema", &read_) &&
         prepare("COMMIT", &end_) &&
         sqlite3_prepare_v3(folder_, "PRAGMA journal_mode", -1, SQLITE_PREPARE_PERSISTENT, &mode_, nullptr) == SQLITE_OK;
}

void KeyValueCheckpointer::Fold() {
  const bool ok = FoldOnce();
  if (!ok && !failureTold_) {
    failureTold_ = true;
    Log::Warning("KeyValueStore: a checkpoint failed (" + failure_ +
                 "); the changes are committed in the write-ahead log and folded in later");
  } else if (ok && failureTold_) {
    failureTold_ = false;
    Log::Info("KeyValueStore: checkpoints work again");
  }
}

bool KeyValueCheckpointer::FoldOnce() {
  // A file that is not (or no longer) in log mode must not be held open by a reader: a commit there needs every
  // reader gone.
  if (!InLogMode()) {
    if (sqlite3_get_autocommit(reader_) == 0) Step(end_);
    return false;
  }
  // The reader first starts while the log's header frame of the open is not folded in yet, so it takes a
  // slot that marks its place in the log; from then on the log cannot start over below it.
  if (sqlite3_get_autocommit(reader_) != 0 && !MoveReader()) return Failed(reader_);
  int logFrames = -1;
  int folded = -1;
  if (!Checkpoint(logFrames, folded)) return Failed(folder_);
  if (folded >= logFrames) return true;
  // Commits past the reader's place: they are not folded in, so the reader can move to the newest one without
  // the log being left unread for a moment.
  if (!MoveReader()) return Failed(reader_);
  return Checkpoint(logFrames, folded) || Failed(folder_);
}

bool KeyValueCheckpointer::InLogMode() {
  const bool read = sqlite3_step(mode_) == SQLITE_ROW;
  const unsigned char* text = read ? sqlite3_column_text(mode_, 0) : nullptr;
  const std::string mode = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  sqlite3_reset(mode_);
  if (!read) return Failed(folder_);
  if (mode == "wal") return true;
  failure_ = "the file is in journal mode '" + mode + "'";
  return false;
}

bool KeyValueCheckpointer::MoveReader() {
  if (sqlite3_get_autocommit(reader_) == 0 && !Step(end_)) return false;
  return Step(begin_) && Step(read_);
}

bool KeyValueCheckpointer::Checkpoint(int& logFrames, int& folded) {
  logFrames = -1;
  folded = -1;
  return sqlite3_wal_checkpoint_v2(folder_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded) == SQLITE_OK &&
         logFrames >= 0;
}

bool KeyValueCheckpointer::Failed(sqlite3* db) {
  failure_ = sqlite3_errmsg(db);
  return false;
}

void KeyValueCheckpointer::Disconnect() {
  if (reader_ != nullptr && sqlite3_get_autocommit(reader_) == 0 && end_ != nullptr) Step(end_);
  for (sqlite3_stmt** statement : {&begin_, &read_, &end_, &mode_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  for (sqlite3** db : {&reader_, &folder_}) {
    sqlite3_close_v2(*db);
    *db = nullptr;
  }
}

}  // namespace ink
