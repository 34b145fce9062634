/*
 * Runs the home scene's start-up, its notice marker and its two debug entry points. Enabling
 * registers a reset command with the debug console and disabling withdraws it, with resetCommand_
 * carrying the id between the two, while the first frame starts the ads and the music and sets the
 * marker. The console and the managers are looked up again at each use, and a part whose manager
 * is absent is skipped.
 */
#include "ui/home/HomeUI.h"

#include "ads/AdmobConsentController.h"
#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "platform/console/DebugLogWindow.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelManager.h"
#include "settings/GameManager.h"
#include "ui/popups/PopupController.h"

namespace ink {

namespace {

DebugLogWindow* Console() {
  GameManager* settings = GameManager::GetInstance();
  SceneObject* window = settings ? settings->inGameDebugWindow.Get() : nullptr;
  return window ? window->GetComponent<DebugLogWindow>() : nullptr;
}

}  // namespace

void HomeUI::VisitRefs(RefVisitor& refs) { refs(noticObj); }

void HomeUI::OnEnable() {
  DebugLogWindow* console = Console();
  // A non-zero id means the command is already on offer, so enabling twice adds no duplicate.
  if (!console || resetCommand_ != 0) return;
  resetCommand_ = console->AddCommand(
      "Reset all saved data",
      "Delete every stored value (progress, settings, counters) and reset the ad consent?\n"
      "The game keeps running as it is; the next start begins like a first start.",
      [self = Ref<HomeUI>(this)] {
        if (HomeUI* home = self.Get()) home->ActionResetAll();
      });
}

void HomeUI::OnDisable() {
  if (resetCommand_ == 0) return;
  if (DebugLogWindow* console = Console()) console->RemoveCommand(resetCommand_);
  // Cleared even when the console is gone, so that the next OnEnable can register again.
  resetCommand_ = 0;
}

void HomeUI::OnStart() {
  AdsController* ads = AdsController::Current();
  if (ads) {
    ads->LoadBannerAd();
    ads->StartRoutine(ads->IEShowNativeAdsOVerlay());
  }
  if (PopupController* popups = PopupController::GetInstance()) popups->GetMainCameraOnScene();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopMusic();
    sound->StopSFX();
    sound->PlayMusic("GameSound01");
  }
  CheckNotice();
  if (ads && ads->isAdmobInited) ads->StartRoutine(ads->IELoadBanner(kCollapsibleBannerDelay));
}

void HomeUI::CheckNotice() {
  SceneObject* notice = noticObj.Get();
  if (!notice) return;
  LevelManager* levels = LevelManager::GetInstance();
  if (levels)
    for (const LevelData& level : levels->levelAssetData.levelDataModel.levelDatas)
      if (level.isUnlock && (level.starCollect == 1 || level.starCollect == 2)) {
        notice->SetActive(true);
        return;
      }
  // Also reached without a LevelManager: no level data means no marker.
  notice->SetActive(false);
}

void HomeUI::ActionResetAll() {
  KeyValueStore::DeleteAll();
  GameManager* settings = GameManager::GetInstance();
  if (AdmobConsentController* consent = settings ? settings->admobConsentController.Get() : nullptr)
    consent->ResetConsentInformation();
}

void HomeUI::ActionOpenDebug() {
  // Equality, not "at least": taps 1 to 9 return here, tap 10 goes on, and tap 11 returns again
  // because the count is not reset.
  if (++countClickDebug != kTapsToOpenDebug) return;
  if (GameManager* settings = GameManager::GetInstance()) settings->ActionOpenDebug();
}

}  // namespace ink
