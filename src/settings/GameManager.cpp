#include "settings/GameManager.h"

#include "ads/AdsController.h"
#include "platform/engine/Engine.h"

namespace ink {

GameManager* GameManager::Instance() { return instance_.Get(); }

void GameManager::OnCreate() {
  if (instance_ && instance_.Get() != this) {
    Engine::Instance().DestroyImmediate(&Owner());
    return;
  }
  instance_ = this;
  Engine::Instance().DontDestroyOnLoad(&Owner());
}

void GameManager::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void GameManager::OnCloned(const CloneMap& map) { adsController = map.Remap(adsController); }

std::vector<int> GameManager::DefaultInterSchedule() {
  std::vector<int> list{1};
  for (int n = 3; n <= 89; ++n) list.push_back(n);
  for (int n = 92; n <= 101; n += 3) list.push_back(n);
  return list;
}

std::vector<int> GameManager::DefaultBannerSchedule() {
  std::vector<int> list;
  for (int k = 0; k <= 33; ++k) list.push_back(2 + 3 * k);
  return list;
}

}  // namespace ink
