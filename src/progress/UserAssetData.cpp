#include "progress/UserAssetData.h"

#include "platform/store/KeyValueStore.h"
#include "progress/StoredKeys.h"

namespace ink {

void UserAssetData::InitdatUser() {
  // Exactly "true": any other value, "True" included, means the store is not ours yet and is started afresh.
  if (KeyValueStore::GetString(StoredKeys::initDataUser, "false") == "true") return;
  userDataModels = UserDataModel{};
  userDataModels.InitDataUser();
}

void UserAssetData::UpdateLevelUser(int level) { userDataModels.UpdateDataUser(level); }

}  // namespace ink
