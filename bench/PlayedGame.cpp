#include "PlayedGame.h"

#include <unistd.h>

#include <string_view>
#include <system_error>
#include <vector>

#include "ads/AdsSettings.h"
#include "gameplay/GameDrawController.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/http/NetworkSettings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppPlatform.h"
#include "platform/services/AppVersion.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/SettingsLoader.h"
#include "platform/services/StoreSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "ui/popups/PopupWinGame.h"

namespace ink::bench {

namespace {

// A player starts drawing this long after a level arrives: the collapsible banner that comes with a level start
// under a filling profile has opened over it by then, and is closed first.
constexpr double kDrawAfterSeconds = 2.0;
// An ad that will not let go, or a replay that never comes, ends the wait after this long.
constexpr double kLongestWaitSeconds = 30.0;

// The ad views' own buttons: every one of them leaves the ad and goes back to the game.
constexpr std::string_view kAdButtons[] = {"TestAdCloseButton", "TestAdCollapseButton", "TestAdContinueButton",
                                           "TestConsentAgree"};

UiButton* FindNamed(Engine& engine, std::string_view name) {
  std::vector<UiButton*> buttons;
  engine.FindObjectsOfType(buttons);
  for (UiButton* button : buttons)
    if (button->IsAlive() && button->Owner().Name() == name && button->IsInteractableNow()) return button;
  return nullptr;
}

bool TapNamed(Engine& engine, std::string_view name) {
  UiButton* button = FindNamed(engine, name);
  if (button) button->Click();
  return button != nullptr;
}

}  // namespace

PlayedGame::PlayedGame()
    : dataDir_(std::filesystem::temp_directory_path() / ("inkshield-bench-play-" + std::to_string(::getpid()))) {
  SettingsLoader::Sources sources;
  sources.bundledFile = std::filesystem::path(INK_DATA_DIR) / "settings.json";
  sources.adsProfile = "fill";
  SettingsLoader::Result loaded = SettingsLoader::Load(sources);
  if (!loaded.ok) {
    error_ = loaded.error;
    return;
  }
  const Settings& settings = loaded.settings;
  NetworkSettings::Set(settings.network);
  StoreSettings::Set(settings.store);
  AdsSettings::Set(settings.ads);
  RemoteConfigService::Configure(settings.remoteConfig);
  AppVersion::Set(settings.app.version);
  AppPlatform::Set(settings.app.platform);

  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
  if (!KeyValueStore::Open(dataDir_)) {
    error_ = "the store does not open in " + dataDir_.string();
    return;
  }
  AnalyticsService::Start(dataDir_, settings.analytics.uploadUrl);
  audio_ = MixerAudioBackend::Open(MixerAudioBackend::Driver::Silent, INK_DATA_DIR);
  AudioBackend::Install(audio_.get());

  scenario_ = std::make_unique<LevelScenario>();
  if (!scenario_->Error().empty()) {
    error_ = scenario_->Error();
    return;
  }
  // Before the first frame, as the game does: the managers' first frames start the SDKs.
  if (!AdSdk::Init(settings, dataDir_, scenario_->GetEngine().Config().seed)) {
    error_ = "the ad SDKs do not start";
    return;
  }
  if (!scenario_->AttachOffscreenRenderer()) error_ = "no offscreen renderer";
}

PlayedGame::~PlayedGame() {
  AdSdk::Shutdown();
  scenario_.reset();
  AudioBackend::Install(nullptr);
  audio_.reset();
  KeyValueStore::Close();
  AnalyticsService::Stop();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

bool PlayedGame::CloseAnAd() {
  for (std::string_view name : kAdButtons)
    if (TapNamed(scenario_->GetEngine(), name)) return true;
  return false;
}

bool PlayedGame::DealWithAds() {
  if (adViewingSeconds_ <= 0.0) return CloseAnAd();
  Engine& engine = scenario_->GetEngine();
  bool shows = false;
  for (std::string_view name : kAdButtons) shows = shows || FindNamed(engine, name) != nullptr;
  if (!shows) {
    adShownSince_.reset();
    return false;
  }
  const double now = engine.Time().gameTime;
  if (!adShownSince_) adShownSince_ = now;
  if (now - *adShownSince_ >= adViewingSeconds_ && CloseAnAd()) adShownSince_.reset();
  return true;
}

void PlayedGame::ArriveAt(int level) {
  scenario_->Load(level);
  SettleBeforeDrawing();
}

void PlayedGame::Replay() {
  Engine& engine = scenario_->GetEngine();
  const Ref<GameDrawController> old = GameDrawController::GetInstance();
  const double until = engine.Time().gameTime + kLongestWaitSeconds;
  bool retried = false;
  while (engine.Time().gameTime < until) {
    scenario_->Step();
    if (!old.Get() && GameDrawController::GetInstance()) break;
    if (DealWithAds()) continue;
    // A loss replays by itself; a win waits for its popup, whose retry is the replay.
    if (!retried && engine.FindObjectOfType<PopupWinGame>()) retried = TapNamed(engine, "BtnRetry");
  }
  SettleBeforeDrawing();
}

void PlayedGame::SettleBeforeDrawing() {
  Engine& engine = scenario_->GetEngine();
  const double start = engine.Time().gameTime;
  for (;;) {
    scenario_->Step();
    const bool adInTheWay = DealWithAds();
    const double waited = engine.Time().gameTime - start;
    if (waited >= kLongestWaitSeconds) break;
    if (waited >= kDrawAfterSeconds && !adInTheWay) break;
  }
}

}  // namespace ink::bench
