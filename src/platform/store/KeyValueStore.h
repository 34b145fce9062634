#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoredValue.h"

namespace ink {

class KeyValueFile;
class KeyValueStoreObserver;

// The game's persistent key-value store, called statically like any engine service. Main thread only.
//
// Every value lives in memory (loaded at Open), so reads never touch the disk. Every set or delete is written
// at once in its own committed transaction, so a killed process loses nothing; DeleteAll is one transaction.
// A commit goes into the write-ahead log without an fsync; a worker of the store checkpoints it into the main
// file right after (KeyValueCheckpointer), so a power cut loses at most the commits of that moment.
// When a write fails, the value stays in memory, marked unsaved; the next write that succeeds, or Save(), writes
// all unsaved changes in one transaction. One error line tells the first failure; later ones stay silent until a
// write succeeds again (an info line says so). No SQLite failure ever stops the game.
//
// A value keeps the kind it was set with. Reading it as the other kind is a normal miss: the read answers its
// default and logs nothing, as a phone's preference store does. HasKey answers for either kind, and a set of the
// other kind replaces the value and its kind.
//
// Until Open succeeds (and after Close) the store runs in memory only: a key never set reads its default, a set
// key reads back its value, nothing reaches a disk and Save() answers false. Unit tests of game code rely on this
// and need no file; each such test starts clean with DeleteAll().
class KeyValueStore {
 public:
  // Opens <dataDir>/inkshield.db (creating the directory), closing any store already open. A file that cannot
  // be read is moved aside and replaced by a fresh store. A file that can be read but not written is opened
  // read-only, after one error line: its values are there, changes stay in memory until RetryWrites, Save() or
  // Close() finds it writable. Returns false, after one error line, when no file can be used; the store then
  // runs in memory. When there was no store file yet, each later write or Save() tries to open it again and,
  // once that works, writes everything memory holds.
  static bool Open(const std::filesystem::path& dataDir);
  // Writes any unsaved changes, checkpoints and closes; memory is emptied.
  static void Close();
  static bool IsOpen();

  // Whether changes the game makes are not reaching the disk now: since Open, the file could not be opened, is
  // open read-only (it exists but cannot be written: a read-only file or folder, a full disk at start), or the
  // disk refused writes that are still held in memory. False while the store runs in memory by choice.
  static bool WritesPending();
  // One attempt to land what is pending: open the file that could not be made, reopen a read-only one for
  // writing, write the unsaved changes. Cheap when nothing is pending; the caller paces it (a few seconds apart,
  // since each attempt may reach the disk).
  static void RetryWrites();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  // Whether the file held a row for `key` at Open that was skipped because its kind and value disagree. Such a
  // key reads as absent (HasKey false), but it is not: a caller deciding "never stored" must ask this too.
  // Forgotten once the key is set or deleted.
  static bool HadUnreadableRow(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // An explicit save: writes unsaved changes, which a killed process then keeps, as it keeps every write. The
  // store's worker folds them into the main file soon after, which a power cut keeps too; Save does not wait
  // for that, nor for any fsync. Answers whether every change is committed (false when running in memory).
  static bool Save();
  // Save, then folds every change into the main file on this thread and starts the write-ahead log over, so it
  // does not grow through a long session: for the last moment before the system may stop the app unnoticed
  // (going to the background), never during play, since it waits for the disk. Answers whether the main file
  // alone holds every change.
  static bool Flush();

  // Told about every change before and after it goes to the file; nullptr (the default) for none. Not owned.
  static void SetObserver(KeyValueStoreObserver* observer);

 private:
  KeyValueStore();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  static KeyValueStore& Instance();

  void Set(std::string_view key, StoredValue value);
  bool HasUnsaved() const { return wipeUnsaved_ || !unsavedKeys_.empty(); }
  size_t UnsavedCount() const { return unsavedKeys_.size() + (wipeUnsaved_ ? 1 : 0); }
  // Writes every unsaved change; on failure leaves them marked and puts the error into `error`.
  bool WriteUnsaved(std::string& error);
  bool PersistKey(std::string_view key);
  // Writes every unsaved change now; one error line when the disk refuses. `key` names the change in that line
  // (none: the wipe of all keys).
  bool Persist(std::optional<std::string_view> key);
  void ReportWriteFailure(std::optional<std::string_view> key, const std::string& error);
  // After a failed Open of a store that did not exist yet, tries again (silently) and, once it opens, marks
  // everything in memory to be written.
  void RetryOpen();
  // For a file open read-only: one attempt at writing access, told when it works. True when the file is writable.
  bool ReopenForWriting();
  // Logs `line` as an error unless a failure is already told and no write has succeeded since.
  void ReportFailure(const std::string& line);
  // One info line when the writes work again after a told failure and nothing is left unsaved.
  void ReportRecovery();
  // A key set or deleted is no longer one whose row was skipped at Open.
  void ForgetUnreadable(std::string_view key);
  void ForgetAll();

  StoredValueMap values_;
  StoredKeySet unsavedKeys_;
  StoredKeySet unreadableKeys_;  // rows skipped at Open, until their key is set or deleted
  bool wipeUnsaved_ = false;
  std::unique_ptr<KeyValueFile> file_;
  std::filesystem::path reopenDir_;  // set while a failed Open may be retried
  bool failureReported_ = false;
  bool wantsFile_ = false;  // Open was asked for a file; until Close, changes belong on disk
  KeyValueStoreObserver* observer_ = nullptr;
};

}  // namespace ink
