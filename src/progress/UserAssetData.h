#pragma once

#include "progress/UserDataModel.h"

namespace ink {

// Holds the current user record.
class UserAssetData {
 public:
  UserDataModel userDataModels;

  // Runs the first-start initialisation when the store has no first-start marker; a damaged marker is repaired.
  void InitdatUser();
  void UpdateLevelUser(int level);
};

}  // namespace ink
