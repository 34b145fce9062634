#pragma once

#include "progress/UserDataModel.h"

namespace ink {

// Holds the current user record.
class UserAssetData {
 public:
  UserDataModel userDataModels;

  // Runs the first-start initialisation unless the store says it ran on an earlier run.
  void InitdatUser();
  void UpdateLevelUser(int level);
};

}  // namespace ink
