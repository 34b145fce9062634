/*
 * Registers itself as the store's observer for its lifetime and counts the writes reported as
 * written, leaving out failed ones.
 */
#include "StoreWriteCount.h"

#include "platform/store/KeyValueStore.h"

namespace ink::bench {

StoreWriteCount::StoreWriteCount() { KeyValueStore::SetObserver(this); }

StoreWriteCount::~StoreWriteCount() { KeyValueStore::SetObserver(nullptr); }

void StoreWriteCount::BeforeWrite(const Write&) {}

void StoreWriteCount::AfterWrite(const Write&, bool written) {
  if (written) ++committed_;
}

}  // namespace ink::bench
