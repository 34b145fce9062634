#pragma once

#include <cstdint>

#include "platform/store/KeyValueStoreObserver.h"

namespace ink::bench {

// Counts the changes the store commits to its file while it is installed, so that a benchmark can show that the
// frames it timed really wrote (the user properties' save, the progress record).
class StoreWriteCount : public KeyValueStoreObserver {
 public:
  StoreWriteCount();
  ~StoreWriteCount() override;
  StoreWriteCount(const StoreWriteCount&) = delete;
  StoreWriteCount& operator=(const StoreWriteCount&) = delete;

  uint64_t Committed() const { return committed_; }

  void BeforeWrite(const Write& write) override;
  void AfterWrite(const Write& write, bool written) override;

 private:
  uint64_t committed_ = 0;
};

}  // namespace ink::bench
