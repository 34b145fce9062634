#include "app/FirstSceneHandOver.h"

#include "platform/engine/Engine.h"
#include "ui/home/HomeScene.h"

namespace ink {

void FirstSceneHandOver::OnStart() { StartRoutine(IELoadHome()); }

Routine FirstSceneHandOver::IELoadHome() {
  co_await WaitForSeconds(kDelaySeconds);
  Engine::Instance().Scenes().LoadScene(HomeScene::kName);
}

}  // namespace ink
