#include "platform/store/KeyValueStore.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueFile.h"
#include "platform/store/KeyValueStoreObserver.h"

namespace ink {

KeyValueStore::KeyValueStore() = default;

// At process exit the connection closes without a word: the log may already be gone, and every change that
// could be written was committed when it was made.
KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::Instance() {
  static KeyValueStore store;
  return store;
}

bool KeyValueStore::Open(const std::filesystem::path& dataDir) {
  KeyValueStore& store = Instance();
  if (store.file_) Close();
  store.ForgetAll();
  // A store that was not there yet holds nothing of the player's: once the disk comes back it may be created
  // from memory. An existing one that cannot be opened is left as it is for the next run, never overwritten.
  store.reopenDir_ = KeyValueFile::Exists(dataDir) ? std::filesystem::path() : dataDir;
  std::string report;
  store.file_ = KeyValueFile::Open(dataDir, store.values_, report);
  if (!report.empty()) Log::Error(report);
  if (store.file_) store.reopenDir_.clear();
  if (store.file_) store.unreadableKeys_ = store.file_->SkippedKeys();
  if (!store.file_ || store.file_->ReadOnly()) store.failureReported_ = true;
  store.wantsFile_ = true;
  return store.file_ != nullptr;
}

void KeyValueStore::Close() {
  KeyValueStore& store = Instance();
  if (store.file_) {
    // The last chance for changes a read-only file has held back so far.
    if (store.HasUnsaved()) store.ReopenForWriting();
    std::string error;
    const size_t unsaved = store.UnsavedCount();
    // Lost changes are always told, even while failures are not: this is where they are gone for good.
    if (store.HasUnsaved() && !store.WriteUnsaved(error))
      Log::Error("KeyValueStore: closing with " + std::to_string(unsaved) + " unsaved changes lost (" + error + ")");
    if (!store.file_->ReadOnly() && !store.file_->Checkpoint(error))
      store.ReportFailure("KeyValueStore: checkpoint at close failed (" + error + ")");
    store.file_.reset();
  }
  store.ForgetAll();
}

bool KeyValueStore::IsOpen() { return Instance().file_ != nullptr; }

bool KeyValueStore::WritesPending() {
  const KeyValueStore& store = Instance();
  return store.wantsFile_ && (!store.file_ || store.file_->ReadOnly() || store.HasUnsaved());
}

void KeyValueStore::RetryWrites() {
  KeyValueStore& store = Instance();
  store.RetryOpen();
  if (!store.file_ || !store.ReopenForWriting()) return;
  if (!store.HasUnsaved()) {
    store.ReportRecovery();
    return;
  }
  std::string error;
  if (store.WriteUnsaved(error)) store.ReportRecovery();
  else store.ReportFailure("KeyValueStore: writing the " + std::to_string(store.UnsavedCount()) +
                           " unsaved changes failed again (" + error + ")");
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
  const StoredValueMap& values = Instance().values_;
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  const StoredValueMap& values = Instance().values_;
  const auto found = values.find(key);
  if (found == values.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) {
  const StoredValueMap& values = Instance().values_;
  return values.find(key) != values.end();
}

bool KeyValueStore::HadUnreadableRow(std::string_view key) { return Instance().unreadableKeys_.contains(key); }

void KeyValueStore::SetInt(std::string_view key, int value) { Instance().Set(key, value); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  KeyValueStore& store = Instance();
  // A text rewritten under its own key (the player record, every few seconds of play) goes into the stored
  // string's own buffer. An observer is shown it there, after memory changed and before the file does: the crash
  // harness must watch the very path a player's writes take.
  const auto found = store.values_.find(key);
  if (std::string* text = found != store.values_.end() ? std::get_if<std::string>(&found->second) : nullptr) {
    store.RetryOpen();
    text->assign(value.data(), value.size());
    const KeyValueStoreObserver::Write write{KeyValueStoreObserver::Change::Set, key, &found->second};
    if (store.observer_ && store.file_) store.observer_->BeforeWrite(write);
    const bool written = store.PersistKey(key);
    if (store.observer_ && store.file_) store.observer_->AfterWrite(write, written);
    return;
  }
  store.Set(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
  KeyValueStore& store = Instance();
  store.RetryOpen();
  const KeyValueStoreObserver::Write write{KeyValueStoreObserver::Change::Delete, key, nullptr};
  if (store.observer_ && store.file_) store.observer_->BeforeWrite(write);
  const auto found = store.values_.find(key);
  if (found != store.values_.end()) store.values_.erase(found);
  store.ForgetUnreadable(key);
  // Written even when memory lacks the key: a hand-edited row skipped at load is still on disk.
  const bool written = store.PersistKey(key);
  if (store.observer_ && store.file_) store.observer_->AfterWrite(write, written);
}

void KeyValueStore::DeleteAll() {
  KeyValueStore& store = Instance();
  store.RetryOpen();
  store.values_.clear();
  store.unsavedKeys_.clear();
  store.unreadableKeys_.clear();
  if (!store.file_) return;
  const KeyValueStoreObserver::Write write{KeyValueStoreObserver::Change::DeleteAll, {}, nullptr};
  if (store.observer_) store.observer_->BeforeWrite(write);
  store.wipeUnsaved_ = true;
  const bool written = store.Persist(std::nullopt);
  if (store.observer_) store.observer_->AfterWrite(write, written);
}

bool KeyValueStore::Save() {
  KeyValueStore& store = Instance();
  store.RetryOpen();
  if (!store.file_ || !store.ReopenForWriting()) return false;
  std::string error;
  if (store.HasUnsaved() && !store.WriteUnsaved(error)) {
    store.ReportFailure("KeyValueStore: save failed (" + error + "); " + std::to_string(store.UnsavedCount()) +
                        " unsaved changes kept in memory");
    return false;
  }
  store.ReportRecovery();
  return true;
}

bool KeyValueStore::Flush() {
  if (!Save()) return false;
  return Instance().file_->FoldLog();
}

void KeyValueStore::SetObserver(KeyValueStoreObserver* observer) { Instance().observer_ = observer; }

void KeyValueStore::Set(std::string_view key, StoredValue value) {
  RetryOpen();
  const KeyValueStoreObserver::Write write{KeyValueStoreObserver::Change::Set, key, &value};
  if (observer_ && file_) observer_->BeforeWrite(write);
  values_.insert_or_assign(std::string(key), value);
  ForgetUnreadable(key);
  const bool written = PersistKey(key);
  if (observer_ && file_) observer_->AfterWrite(write, written);
}

bool KeyValueStore::WriteUnsaved(std::string& error) {
  if (!file_->Write(wipeUnsaved_, unsavedKeys_, values_, error)) return false;
  unsavedKeys_.clear();
  wipeUnsaved_ = false;
  return true;
}

bool KeyValueStore::PersistKey(std::string_view key) {
  if (!file_) return false;
  // Alone, the key goes straight to the file: a place in the unsaved set would cost a node on every write.
  if (!HasUnsaved()) {
    std::string error;
    if (file_->WriteKey(key, values_, error)) {
      ReportRecovery();
      return true;
    }
    unsavedKeys_.emplace(key);
    ReportWriteFailure(key, error);
    return false;
  }
  unsavedKeys_.emplace(key);
  return Persist(key);
}

bool KeyValueStore::Persist(std::optional<std::string_view> key) {
  std::string error;
  if (WriteUnsaved(error)) {
    ReportRecovery();
    return true;
  }
  ReportWriteFailure(key, error);
  return false;
}

void KeyValueStore::ReportWriteFailure(std::optional<std::string_view> key, const std::string& error) {
  const std::string what = key ? "'" + std::string(*key) + "'" : std::string("the wipe of all keys");
  ReportFailure("KeyValueStore: could not write " + what + " (" + error + "); kept in memory with " +
                std::to_string(UnsavedCount()) + " unsaved changes");
}

void KeyValueStore::RetryOpen() {
  if (file_ || reopenDir_.empty()) return;
  StoredValueMap onDisk;
  std::string report;
  file_ = KeyValueFile::Open(reopenDir_, onDisk, report);
  if (!file_) return;  // still refused; the first failure was told
  // A leftover of our own failed attempts that had to be moved aside is worth a word, not an alarm.
  if (!report.empty()) Log::Warning(report);
  reopenDir_.clear();
  // The file did not exist when the game started, so whatever it holds now is a leftover of our own failed
  // attempts: memory is the whole truth and replaces it in the next write.
  wipeUnsaved_ = true;
  unsavedKeys_.clear();
  for (const auto& [key, value] : values_) unsavedKeys_.insert(key);
  Log::Info("KeyValueStore: " + file_->Path().string() + " opened after all; writing the " +
            std::to_string(values_.size()) + " values kept in memory to it");
}

bool KeyValueStore::ReopenForWriting() {
  if (!file_->ReadOnly()) return true;
  std::string error;
  if (!file_->ReopenForWriting(error)) return false;  // still refused; the first failure was told
  Log::Info("KeyValueStore: " + file_->Path().string() + " can be written again; writing the " +
            std::to_string(UnsavedCount()) + " changes kept in memory to it");
  return true;
}

void KeyValueStore::ReportFailure(const std::string& line) {
  // A disk that refuses once mostly refuses again: one line per spell of failures, not one per write.
  if (failureReported_) return;
  failureReported_ = true;
  Log::Error(line + "; further failures are not logged until a write succeeds");
}

void KeyValueStore::ReportRecovery() {
  if (!failureReported_ || HasUnsaved()) return;
  failureReported_ = false;
  Log::Info("KeyValueStore: writing works again; every change is in " + file_->Path().string());
}

void KeyValueStore::ForgetUnreadable(std::string_view key) {
  if (const auto skipped = unreadableKeys_.find(key); skipped != unreadableKeys_.end()) unreadableKeys_.erase(skipped);
}

void KeyValueStore::ForgetAll() {
  values_.clear();
  unsavedKeys_.clear();
  unreadableKeys_.clear();
  wipeUnsaved_ = false;
  reopenDir_.clear();
  failureReported_ = false;
  wantsFile_ = false;
}

}  // namespace ink
