/*
 * Writes the user's basic records to the key-value store. InitDataUser resets the store to its
 * first-start state, marker included, while UpdateDataUser keeps the level in memory and in the
 * store equal.
 */
#include "progress/UserDataModel.h"

#include "platform/store/KeyValueStore.h"
#include "progress/ProgressRecord.h"
#include "settings/StoredKeys.h"

namespace ink {

void UserDataModel::InitDataUser() {
  // Comes first, because it would otherwise erase the defaults and the marker written below.
  KeyValueStore::DeleteAll();
  KeyValueStore::SetInt(StoredKeys::level, 1);
  KeyValueStore::SetInt(StoredKeys::rateUs, 0);
  KeyValueStore::SetString(StoredKeys::soundVolume, "true");
  KeyValueStore::SetString(StoredKeys::musicVolume, "true");
  MarkInitDataUserDone();
  KeyValueStore::SetInt(StoredKeys::requireNetwork, 2);
  KeyValueStore::SetInt(StoredKeys::rangeShowRequireNetwork, 1);
  KeyValueStore::SetString(StoredKeys::progressRecord, ProgressRecord::DefaultValue());
  id = 0;
  currentLevel = 1;
  KeyValueStore::Save();
}

void UserDataModel::UpdateDataUser(int levelUser) {
  currentLevel = levelUser;
  KeyValueStore::SetInt(StoredKeys::level, levelUser);
}

void UserDataModel::MarkInitDataUserDone() { KeyValueStore::SetString(StoredKeys::initDataUser, "true"); }

}  // namespace ink
