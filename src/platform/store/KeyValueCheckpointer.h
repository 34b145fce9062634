#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace ink {

// Folds the store's write-ahead log back into the main file on a thread of its own, so that the main thread
// never waits for a checkpoint or an fsync while the game plays. Its commits land in the log (in the system's
// cache, which a killed process keeps); this worker makes them survive a power cut as well.
//
// The worker has two connections of its own. One holds a read transaction at all times, so the log is never
// wholly folded in while nobody reads it: the next commit of the main connection would then start the log over
// from its first byte, and SQLite syncs the log's header before it overwrites old frames, on the committing
// thread. The reader moves on only while there are frames past its place not folded in yet. The log therefore
// grows while the store is open (a frame of a page for each commit); the store's own connection empties it at
// open, when the app goes to the background and at close. The other connection checkpoints in SQLite's passive
// mode, which takes no lock a commit needs.
class KeyValueCheckpointer {
 public:
  // Starts the worker on the store file at `dbPath`, which must exist with its log.
  explicit KeyValueCheckpointer(const std::filesystem::path& dbPath);
  // Lets the checkpoint under way finish and stops the worker.
  ~KeyValueCheckpointer();
  KeyValueCheckpointer(const KeyValueCheckpointer&) = delete;
  KeyValueCheckpointer& operator=(const KeyValueCheckpointer&) = delete;

  // Main thread, after a commit: fold it in soon. Returns at once; requests made while one runs are served by
  // one more checkpoint.
  void Request();

 private:
  void Run(std::filesystem::path dbPath);
  bool Connect(const std::filesystem::path& dbPath);
  // One request served: the reader moves to the newest commit, then everything before it is folded in. The
  // first failure of a spell is logged.
  void Fold();
  bool FoldOnce();
  bool InLogMode();
  // Ends the reader's transaction, if any, and starts it again at the newest commit.
  bool MoveReader();
  // A passive checkpoint; `logFrames` and `folded` as SQLite counts them in the log.
  bool Checkpoint(int& logFrames, int& folded);
  bool Failed(sqlite3* db);  // keeps db's message for the log line
  void Disconnect();

  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t requested_ = 0;  // guarded by mutex_, as the two below
  uint64_t done_ = 0;
  bool stop_ = false;

  // The worker's alone.
  sqlite3* reader_ = nullptr;
  sqlite3* folder_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
  sqlite3_stmt* mode_ = nullptr;  // the folder's
  std::string failure_;
  bool connected_ = false;
  bool failureTold_ = false;

  std::thread worker_;  // last: starts after everything it uses
};

}  // namespace ink
