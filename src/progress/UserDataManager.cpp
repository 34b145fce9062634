#include "progress/UserDataManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/store/KeyValueStore.h"

namespace ink {

UserDataManager* UserDataManager::GetInstance() { return instance_.Get(); }

void UserDataManager::OnCreate() {
  instance_.Take(*this, DuplicateRule::MarkThenDestroyAtOnce);
  // Applied by a duplicate too: the frame rate belongs to the app, not to the instance.
  Time::SetTargetFrameRate(targetFrameRate);
}

void UserDataManager::OnStart() { userAssetData.InitdatUser(); }

void UserDataManager::OnUpdate() {
  if (!KeyValueStore::WritesPending()) {
    nextSaveRetryMs_ = -1;
    return;
  }
  // Every attempt may wait on the disk, so not every frame: a few seconds apart, for as long as it takes. Memory
  // holds every change meanwhile.
  const int64_t now = Time::RealTimeMs();
  if (nextSaveRetryMs_ < 0) nextSaveRetryMs_ = now + kSaveRetryMs;
  if (now < nextSaveRetryMs_) return;
  nextSaveRetryMs_ = now + kSaveRetryMs;
  KeyValueStore::RetryWrites();
}

}  // namespace ink
