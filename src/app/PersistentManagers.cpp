#include "app/PersistentManagers.h"

#include <filesystem>

#include "ads/AdmobConsentController.h"
#include "ads/AdmobController.h"
#include "ads/AdsController.h"
#include "ads/NativeAdPanel.h"
#include "analytics/FBS.h"
#include "analytics/TrackingManager.h"
#include "audio/SoundListLoader.h"
#include "audio/SoundManager.h"
#include "levels/LevelLibrary.h"
#include "platform/engine/Engine.h"
#include "progress/LevelManager.h"
#include "progress/UserDataManager.h"
#include "settings/GameManager.h"
#include "settings/RemoteConfigData.h"
#include "ui/home/PopupSettingHome.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/SceneTransitionBuilder.h"

namespace ink {

std::string PersistentManagers::Create(const LevelLibrary& levels, const std::filesystem::path& contentDir) {
  Engine& engine = Engine::Instance();
  // One build scope: every manager exists before any of them runs its created hook.
  engine.Graph().BeginBuild();
  SceneObject* root = engine.CreateObject("Managers");

  SceneObject* ads = engine.CreateObject("AdsController", &root->transform());
  auto* adsController = ads->AddComponent<AdsController>();
  auto* gameManager = engine.CreateObject("GameManager", &root->transform())->AddComponent<GameManager>();
  gameManager->adsController = adsController;
  // The "Admob" network's start-up and consent components live beside the ads controller.
  gameManager->admobController = ads->AddComponent<AdmobController>();
  gameManager->admobConsentController = ads->AddComponent<AdmobConsentController>();
  // Created after the GameManager, so that even an answer at once finds it.
  engine.CreateObject("RemoteConfigData", &root->transform())->AddComponent<RemoteConfigData>();

  auto* levelManager = engine.CreateObject("LevelManager", &root->transform())->AddComponent<LevelManager>();
  std::string error = levelManager->levelAssetData.LoadFromFile(contentDir / "levels" / "level_list.json");
  if (error.empty())
    error = levels.FillTuning(levelManager->levelAssetData.levelDataModel, levelManager->levelDetailAssetData);

  engine.CreateObject("UserDataManager", &root->transform())->AddComponent<UserDataManager>();

  SceneObject* sound = engine.CreateObject("SoundManager", &root->transform());
  auto* soundManager = sound->AddComponent<SoundManager>();
  soundManager->musicSource = engine.CreateObject("Music", &sound->transform())->AddComponent<AudioSource>();
  soundManager->sfxSource = engine.CreateObject("Sfx", &sound->transform())->AddComponent<AudioSource>();
  soundManager->musicSource->loop = true;
  if (error.empty())
    error = SoundListLoader::Load(contentDir / "sounds" / "sound_list.json", contentDir, *soundManager);

  engine.CreateObject("TrackingManager", &root->transform())->AddComponent<TrackingManager>();
  engine.CreateObject("FBS", &root->transform())->AddComponent<FBS>();
  PopupController* popups = PopupTemplates::CreatePopupController(root->transform());
  // The settings popup belongs to the home screen, which the popup folder cannot see; it joins the list last.
  PopupTemplates::Add(*popups, *PopupSettingHome::BuildTemplate());
  // The native overlay's panel lives on the popup canvas, which every scene shares.
  adsController->adNativePanel = NativeAdPanel::Build(popups->Owner());
  SceneTransitionBuilder::Build(root->transform());
  engine.DontDestroyOnLoad(root);
  engine.Graph().EndBuild();
  return error;
}

}  // namespace ink
