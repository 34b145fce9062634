#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/StoredValue.h"

namespace ink {

class KeyValueFile;

// The game's persistent key-value store, called statically like any engine service. Main thread only.
//
// Every value lives in memory (loaded at Open), so reads never touch the disk. Every set or delete is written
// at once in its own committed transaction, so a killed process loses nothing; DeleteAll is one transaction.
// When a write fails, one error line is logged and the value stays in memory, marked unsaved; the next write
// that succeeds, or Save(), writes all unsaved changes in one transaction. No SQLite failure ever stops the game.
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
  // be read is moved aside and replaced by a fresh store. Returns false, after one error line, when no file can
  // be used; the store then runs in memory.
  static bool Open(const std::filesystem::path& dataDir);
  // Writes any unsaved changes, checkpoints and closes; memory is emptied.
  static void Close();
  static bool IsOpen();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // An explicit save: writes unsaved changes and checkpoints the write-ahead log into the main file. Answers
  // whether the whole save is now in that file (false when running in memory).
  static bool Save();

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
  void PersistKey(std::string_view key);
  // Writes now; one error line when the disk refuses. `what` names the change in that line.
  void Persist(const std::string& what);
  void ForgetAll();

  StoredValueMap values_;
  StoredKeySet unsavedKeys_;
  bool wipeUnsaved_ = false;
  std::unique_ptr<KeyValueFile> file_;
};

}  // namespace ink
