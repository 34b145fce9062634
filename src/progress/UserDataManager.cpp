#include "progress/UserDataManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace ink {

Ref<UserDataManager> UserDataManager::instance_;

UserDataManager* UserDataManager::GetInstance() { return instance_.Get(); }

void UserDataManager::OnCreate() {
  Engine& engine = Engine::Instance();
  engine.DontDestroyOnLoad(&Owner());
  if (!instance_) {
    instance_ = this;
  } else {
    engine.DestroyImmediate(&Owner());
  }
  // Applied by a duplicate too: the frame rate belongs to the app, not to the instance.
  Time::SetTargetFrameRate(targetFrameRate);
}

void UserDataManager::OnStart() { userAssetData.InitdatUser(); }

}  // namespace ink
