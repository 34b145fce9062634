#include "progress/UserAssetData.h"

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "settings/StoredKeys.h"

namespace ink {

void UserAssetData::InitdatUser() {
  // Only a store without the marker is started afresh: a first start wipes every key, so a marker that is
  // there but damaged (another kind, "True", a row whose kind and value disagree) must cost that one key, not
  // the player's progress.
  if (!KeyValueStore::HasKey(StoredKeys::initDataUser) && !KeyValueStore::HadUnreadableRow(StoredKeys::initDataUser)) {
    userDataModels = UserDataModel{};
    userDataModels.InitDataUser();
    return;
  }
  if (KeyValueStore::GetString(StoredKeys::initDataUser) == "true") return;
  Log::Warning("UserAssetData: stored 'InitDataUser' is damaged (not \"true\"); repaired, progress kept");
  UserDataModel::MarkInitDataUserDone();
}

void UserAssetData::UpdateLevelUser(int level) { userDataModels.UpdateDataUser(level); }

}  // namespace ink
