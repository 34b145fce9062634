#include "app/PersistentManagers.h"

#include <filesystem>

#include "ads/AdsController.h"
#include "analytics/TrackingManager.h"
#include "audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "progress/LevelManager.h"
#include "progress/UserDataManager.h"
#include "settings/GameManager.h"
#include "ui/popups/PopupController.h"

namespace ink {

std::string PersistentManagers::Create() {
  Engine& engine = Engine::Instance();
  const std::filesystem::path levels = std::filesystem::path(INK_DATA_DIR) / "levels";

  // One build scope: every manager exists before any of them runs its created hook.
  engine.Graph().BeginBuild();
  SceneObject* root = engine.CreateObject("Managers");

  SceneObject* ads = engine.CreateObject("AdsController", &root->transform());
  auto* adsController = ads->AddComponent<AdsController>();
  engine.CreateObject("GameManager", &root->transform())->AddComponent<GameManager>()->adsController = adsController;

  auto* levelManager = engine.CreateObject("LevelManager", &root->transform())->AddComponent<LevelManager>();
  std::string error = levelManager->levelAssetData.LoadFromFile(levels / "level_list.json");
  if (error.empty())
    error = levelManager->levelDetailAssetData.LoadFromFile(
        levels / "tuning.json", static_cast<int>(levelManager->levelAssetData.levelDataModel.levelDatas.size()));

  engine.CreateObject("UserDataManager", &root->transform())->AddComponent<UserDataManager>();

  SceneObject* sound = engine.CreateObject("SoundManager", &root->transform());
  auto* soundManager = sound->AddComponent<SoundManager>();
  soundManager->musicSource = engine.CreateObject("Music", &sound->transform())->AddComponent<AudioSource>();
  soundManager->sfxSource = engine.CreateObject("Sfx", &sound->transform())->AddComponent<AudioSource>();
  soundManager->musicSource->loop = true;

  engine.CreateObject("TrackingManager", &root->transform())->AddComponent<TrackingManager>();
  engine.CreateObject("PopupController", &root->transform())->AddComponent<PopupController>();
  engine.DontDestroyOnLoad(root);
  engine.Graph().EndBuild();
  return error;
}

}  // namespace ink
