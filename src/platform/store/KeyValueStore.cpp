#include "platform/store/KeyValueStore.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueFile.h"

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
  store.file_ = KeyValueFile::Open(dataDir, store.values_);
  return store.file_ != nullptr;
}

void KeyValueStore::Close() {
  KeyValueStore& store = Instance();
  if (store.file_) {
    std::string error;
    const size_t unsaved = store.UnsavedCount();
    if (store.HasUnsaved() && !store.WriteUnsaved(error))
      Log::Error("KeyValueStore: closing with " + std::to_string(unsaved) + " unsaved changes lost (" + error + ")");
    if (!store.file_->Checkpoint(error)) Log::Error("KeyValueStore: checkpoint at close failed (" + error + ")");
    store.file_.reset();
  }
  store.ForgetAll();
}

bool KeyValueStore::IsOpen() { return Instance().file_ != nullptr; }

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

void KeyValueStore::SetInt(std::string_view key, int value) { Instance().Set(key, value); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Instance().Set(key, std::string(value)); }

void KeyValueStore::DeleteKey(std::string_view key) {
  KeyValueStore& store = Instance();
  const auto found = store.values_.find(key);
  if (found != store.values_.end()) store.values_.erase(found);
  // Written even when memory lacks the key: a hand-edited row skipped at load is still on disk.
  store.PersistKey(key);
}

void KeyValueStore::DeleteAll() {
  KeyValueStore& store = Instance();
  store.values_.clear();
  store.unsavedKeys_.clear();
  if (!store.file_) return;
  store.wipeUnsaved_ = true;
  store.Persist("the wipe of all keys");
}

bool KeyValueStore::Save() {
  KeyValueStore& store = Instance();
  if (!store.file_) return false;
  std::string error;
  if (store.HasUnsaved() && !store.WriteUnsaved(error)) {
    Log::Error("KeyValueStore: save failed (" + error + "); " + std::to_string(store.UnsavedCount()) +
               " unsaved changes kept in memory");
    return false;
  }
  if (!store.file_->Checkpoint(error)) {
    Log::Error("KeyValueStore: save failed at checkpoint (" + error + ")");
    return false;
  }
  return true;
}

void KeyValueStore::Set(std::string_view key, StoredValue value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  PersistKey(key);
}

bool KeyValueStore::WriteUnsaved(std::string& error) {
  if (!file_->Write(wipeUnsaved_, unsavedKeys_, values_, error)) return false;
  unsavedKeys_.clear();
  wipeUnsaved_ = false;
  return true;
}

void KeyValueStore::PersistKey(std::string_view key) {
  if (!file_) return;
  unsavedKeys_.emplace(key);
  Persist("'" + std::string(key) + "'");
}

void KeyValueStore::Persist(const std::string& what) {
  std::string error;
  if (WriteUnsaved(error)) return;
  Log::Error("KeyValueStore: could not write " + what + " (" + error + "); kept in memory with " +
             std::to_string(UnsavedCount()) + " unsaved changes");
}

void KeyValueStore::ForgetAll() {
  values_.clear();
  unsavedKeys_.clear();
  wipeUnsaved_ = false;
}

}  // namespace ink
