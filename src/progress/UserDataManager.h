#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "pool/SingleInstance.h"
#include "progress/UserAssetData.h"

namespace ink {

// The persistent owner of the user record. It survives every scene load; a later copy (one placed in another
// scene) removes itself at once.
class UserDataManager : public Behaviour {
 public:
  // The first-start wipe must come before any other manager's first frame reads or writes the store.
  static constexpr int kExecutionOrder = -100;
  static constexpr int targetFrameRate = 60;
  // While the store cannot write (a read-only save, a full disk), how far apart its attempts to catch up are.
  static constexpr int64_t kSaveRetryMs = 3000;

  UserAssetData userAssetData;

  // The live user data manager, or nullptr when there is none.
  static UserDataManager* GetInstance();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static inline SingleInstance<UserDataManager> instance_;
  int64_t nextSaveRetryMs_ = -1;  // real ms of the next attempt; -1 while the store writes
};

}  // namespace ink
