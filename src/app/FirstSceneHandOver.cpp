#include "app/FirstSceneHandOver.h"

#include "ads/AdsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/home/HomeScene.h"

namespace ink {

// Made with the scene, before the controller's first frame, which decides whether a start-up phase runs at all.
void FirstSceneHandOver::OnCreate() {
  AdsController* ads = AdsController::Current();
  if (!ads) return;
  ads->ExpectFirstSceneHandOver();
  ads->OnStartUpPhaseOver.AddListener(this, [] { Engine::Instance().Scenes().LoadScene(HomeScene::kName); });
}

void FirstSceneHandOver::OnStart() {
  if (AdsController::Current()) return;
  Log::Warning("FirstSceneHandOver: no ads controller; the home scene follows after the fallback time");
  StartRoutine(IELoadHome());
}

Routine FirstSceneHandOver::IELoadHome() {
  co_await WaitForSeconds(kFallbackSeconds);
  Engine::Instance().Scenes().LoadScene(HomeScene::kName);
}

}  // namespace ink
