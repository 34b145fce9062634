/*
 * Keeps one process-wide store record, which Set replaces whole and page opening reads afresh each
 * time.
 */
#include "platform/services/StoreSettings.h"

#include <utility>

#include "platform/services/ExternalOpener.h"

namespace ink {

void StoreSettings::Set(Settings::Store store) { Storage() = std::move(store); }

const Settings::Store& StoreSettings::Get() { return Storage(); }

void StoreSettings::OpenStorePage() { ExternalOpener::Open(Get().pageUrl); }

Settings::Store& StoreSettings::Storage() {
  // Built on the first call, so it exists however early that comes.
  static Settings::Store store;
  return store;
}

}  // namespace ink
