#pragma once

#include <string_view>

#include "platform/store/StoredValue.h"

namespace ink {

// Watches every change the store is about to write to its file, and learns when that write returned. A tool and
// test hook (the crash harness journals through it); the game itself never installs one.
class KeyValueStoreObserver {
 public:
  enum class Change { Set, Delete, DeleteAll };

  struct Write {
    Change change = Change::Set;
    std::string_view key;             // empty for DeleteAll
    const StoredValue* value = nullptr;  // the new value for Set, else nullptr
  };

  virtual ~KeyValueStoreObserver() = default;
  virtual void BeforeWrite(const Write& write) = 0;
  // `written`: the change is committed in the file (false when the disk refused and it stays in memory).
  virtual void AfterWrite(const Write& write, bool written) = 0;
};

}  // namespace ink
