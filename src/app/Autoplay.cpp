#include "app/Autoplay.h"

#include <chrono>
#include <thread>
#include <vector>

#include "app/FirstScene.h"
#include "app/StrokePlayback.h"
#include "gameplay/GameDrawController.h"
#include "levels/LevelLibrary.h"
#include "levels/NoDefenceStrokes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiButton.h"
#include "progress/LevelManager.h"
#include "ui/home/FightTabController.h"
#include "ui/home/PopupSettingHome.h"
#include "ui/popups/LevelUI.h"
#include "ui/popups/PopupLevelMenu.h"
#include "ui/popups/PopupLossGame.h"
#include "ui/popups/PopupRateUs.h"
#include "ui/popups/PopupRequireNetwork.h"
#include "ui/popups/PopupUpdateNewVersion.h"
#include "ui/popups/PopupWinGame.h"

namespace ink {

namespace {

// A screen on which nothing was tapped, drawn or decided for this long is a stuck game.
constexpr double kStuckSeconds = 60.0;
// Strokes drawn and no outcome after this long: the drawing was taken by something else (an ad over the level).
constexpr double kNoOutcomeSeconds = 20.0;
// Frames between two taps, as a quick player would leave them; tweens and popups get to move meanwhile.
constexpr int kMinPause = 6;
constexpr int kMaxPause = 40;
// A play that decides nothing for this long is a loop (say, strokes that something keeps taking).
constexpr double kNoPlaySeconds = 600.0;
// A level is drawn on only this long after it arrived: the collapsible banner that comes with a level start opens
// over it within a second under a filling ad profile, and is closed first.
constexpr double kDrawAfterSeconds = 2.0;
// Longest real wait for the answers worker threads owe before a frame: above the harnesses' HTTP time-out.
constexpr std::chrono::seconds kWorkerWait{5};
// Frames from a level's arrival to the moment its counters are taken.
constexpr int kSettleFrames = 45;
// The start-up's own one-off routines and tasks (analytics set-up, consent, the first ad loads) are over by then;
// levels met earlier are not sampled, or their baseline would hold them.
constexpr double kWarmUpSeconds = 15.0;

// The ad views' own buttons: every one of them leaves the ad and goes back to the game.
constexpr std::string_view kAdButtons[] = {"TestAdCloseButton", "TestAdCollapseButton", "TestAdContinueButton",
                                           "TestConsentAgree", "TestConsentDecline"};

bool Tappable(const UiButton& button) { return button.IsAlive() && button.IsInteractableNow(); }

// Live components of the active objects under `object`, itself included.
template <class T>
void CollectUnder(const SceneObject& object, std::vector<T*>& out) {
  if (!object.ActiveInHierarchy()) return;
  object.GetComponents(out);
  for (Transform* child : object.transform().Children()) CollectUnder(child->Owner(), out);
}

}  // namespace

Autoplay::Autoplay(Engine& engine, const LevelLibrary& levels, uint64_t seed)
    : engine_(engine), levels_(levels), choices_(seed) {}

Autoplay::~Autoplay() = default;

int Autoplay::Pick(int n) { return n <= 1 ? 0 : static_cast<int>(choices_() % static_cast<uint64_t>(n)); }

double Autoplay::Now() const { return engine_.Time().gameTime; }

void Autoplay::Fail(std::string line) {
  if (!result_.ok) return;
  result_.ok = false;
  result_.failure = std::move(line);
}

Autoplay::Result Autoplay::Run(int plays) {
  result_ = {};
  engine_.Scenes().LoadImmediately(FirstScene::kName);
  lastProgress_ = lastPlay_ = Now();
  while (result_.ok && result_.plays < plays) {
    if (playback_) playback_->BeforeFrame(engine_);
    AwaitWorkerResults();
    engine_.Frame();
    ++result_.frames;
    if (!Act()) break;
  }
  result_.levelsSeen = counters_.LevelsSeen();
  result_.counterChecks = counters_.Checks();
  return result_;
}

void Autoplay::AwaitWorkerResults() {
  // The connectivity probe and the remote configuration answer from the HTTP worker in real time, while these
  // frames run many times faster than real time: a probe that a busy machine answers in a tenth of a second would
  // be half a minute of play. Waiting for those answers before each frame keeps a run's course its seed's, not
  // the machine's.
  const auto deadline = std::chrono::steady_clock::now() + kWorkerWait;
  while (engine_.Tasks().Queue().ResultsAwaited() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
}

bool Autoplay::Act() {
  if (Now() - lastProgress_ > kStuckSeconds) {
    Fail("stuck for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in scene '" +
         engine_.Scenes().ActiveSceneName() + "' after " + std::to_string(result_.plays) + " plays");
    return false;
  }
  if (Now() - lastPlay_ > kNoPlaySeconds) {
    Fail("no level decided for " + std::to_string(static_cast<int>(kNoPlaySeconds)) + " s after " +
         std::to_string(result_.plays) + " plays");
    return false;
  }

  // A level scene just came in: the one moment of a level that is the same every time it is met.
  GameDrawController* level = GameDrawController::GetInstance();
  if (level && currentLevel_.Get() != level) {
    currentLevel_ = level;
    outcomeCounted_ = false;
    playback_.reset();
    drawnAt_ = -1.0;
    ++result_.levelStarts;
    lastProgress_ = levelArrivedAt_ = Now();
    settleFrames_ = kSettleFrames;
  }
  // The level is left alone until it has settled: the load that brought it, and the banner that goes with its
  // start, are still running their routines in its first frames. A level started from the level menu settles only
  // once the menu is gone: the menu closes over the loaded level, and its close sets off a reload of the native
  // overlay whose short wait would be counted or not by how fast the ad network answered before.
  if (settleFrames_ > 0) {
    if (engine_.FindObjectOfType<PopupLevelMenu>()) settleFrames_ = kSettleFrames;
    if (--settleFrames_ > 0) return true;
    const LevelManager* manager = LevelManager::GetInstance();
    const int number = manager ? manager->levelMapCurrent : 0;
    if (Now() >= kWarmUpSeconds)
      if (std::string drift = counters_.Check(number, AutoplayCounters::Take(engine_)); !drift.empty()) {
        Fail(drift);
        return false;
      }
  }
  if (level && !outcomeCounted_ && level->IsPlayOver()) {
    outcomeCounted_ = true;
    ++result_.plays;
    ++(level->isWin ? result_.wins : result_.losses);
    playback_.reset();
    lastProgress_ = lastPlay_ = Now();
  }

  // An ad that opens over the level mid-stroke is closed at once; the strokes it took make the play a loss, or
  // one without an outcome that is started again.
  if (TapAdButton()) return true;
  if (playback_ && !playback_->Done()) return true;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return true;
  }
  if (ActOnPopups()) return true;
  if (level && !level->IsPlayOver()) return ActInLevel(*level);
  if (!level) ActOnHome();
  return true;
}

bool Autoplay::ActInLevel(GameDrawController& level) {
  if (playback_) {
    // Drawn: the countdown decides. A level that never decides had its strokes taken; start it again.
    if (drawnAt_ < 0) drawnAt_ = Now();
    if (Now() - drawnAt_ > kNoOutcomeSeconds) {
      playback_.reset();
      drawnAt_ = -1.0;
      TapNamed(nullptr, "BtnPlayAgain");
    }
    return true;
  }
  if (Now() - levelArrivedAt_ < kDrawAfterSeconds) return true;
  const int roll = Pick(100);
  const LevelFile* file = levels_.Find(level.levelMapCurrent);
  if (roll < 85 && file) {
    // Mostly wins, so that the run walks forward through the levels.
    playback_ = std::make_unique<StrokePlayback>(roll < 58 ? file->hint : NoDefenceStrokes::For(*file));
    lastProgress_ = Now();
    return true;
  }
  // The in-level bar: replay, back home, or the level menu.
  static constexpr std::string_view kBar[] = {"BtnPlayAgain", "BtnHome", "BtnHome", "BtnLevelMenu"};
  if (TapNamed(nullptr, kBar[Pick(4)])) ++result_.abandoned;
  return true;
}

bool Autoplay::ActOnPopups() {
  if (auto* win = engine_.FindObjectOfType<PopupWinGame>()) {
    TapNamed(&win->Owner(), Chance(85) ? "BtnNext" : "BtnRetry");
    return true;
  }
  if (auto* loss = engine_.FindObjectOfType<PopupLossGame>()) {
    // A skip without a rewarded ad ready does nothing; the next pick may well be the retry.
    TapNamed(&loss->Owner(), Chance(40) ? "BtnSkip" : "BtnRetry");
    return true;
  }
  if (auto* rate = engine_.FindObjectOfType<PopupRateUs>()) {
    // Never "rate now": it hands an address to the desktop.
    TapNamed(&rate->Owner(), "BtnLater");
    return true;
  }
  if (auto* network = engine_.FindObjectOfType<PopupRequireNetwork>()) {
    // The reminder has its button; the requiring form closes itself once the probe answers.
    TapNamed(&network->Owner(), "BtnOk");
    return true;
  }
  if (auto* update = engine_.FindObjectOfType<PopupUpdateNewVersion>()) {
    TapNamed(&update->Owner(), "BtnClose");
    return true;
  }
  if (auto* settings = engine_.FindObjectOfType<PopupSettingHome>()) {
    const int roll = Pick(100);
    UiButton* target = roll < 35 ? settings->btnMusic.Get() : roll < 70 ? settings->btnSound.Get() : settings->btnBack.Get();
    if (target && Tap(target) && roll < 70) ++result_.settingsSwitches;
    return true;
  }
  if (auto* menu = engine_.FindObjectOfType<PopupLevelMenu>()) {
    if (menu->IsStartingLevel()) return true;
    const int roll = Pick(100);
    if (roll < 10) {
      TapNamed(&menu->Owner(), "BtnBack");
    } else if (roll < 25) {
      TapNamed(&menu->Owner(), roll < 18 ? "BtnNextLeft" : "BtnNextRight");
    } else {
      std::vector<LevelUI*> cells;
      CollectUnder(menu->Owner(), cells);
      std::vector<LevelUI*> open;
      for (LevelUI* cell : cells) {
        SceneObject* lock = cell->bgLockLevel.Get();
        if (!lock || !lock->ActiveSelf()) open.push_back(cell);
      }
      if (!open.empty()) Tap(open[static_cast<size_t>(Pick(static_cast<int>(open.size())))]->Owner().GetComponent<UiButton>());
      else TapNamed(&menu->Owner(), "BtnBack");
    }
    return true;
  }
  return false;
}

bool Autoplay::ActOnHome() {
  auto* bar = engine_.FindObjectOfType<FightTabController>();
  if (!bar) return false;
  const int roll = Pick(100);
  return TapNamed(nullptr, roll < 45 ? "BtnPlay" : roll < 70 ? "BtnLevelMenu" : "BtnSetting");
}

bool Autoplay::TapAdButton() {
  std::vector<UiButton*> buttons;
  engine_.FindObjectsOfType(buttons);
  for (std::string_view name : kAdButtons)
    for (UiButton* button : buttons)
      if (button->Owner().Name() == name && Tap(button)) {
        ++result_.adsClosed;
        return true;
      }
  return false;
}

bool Autoplay::TapNamed(const SceneObject* under, std::string_view name) {
  std::vector<UiButton*> buttons;
  if (under) CollectUnder(*under, buttons);
  else engine_.FindObjectsOfType(buttons);
  for (UiButton* button : buttons)
    if (button->Owner().Name() == name) return Tap(button);
  return false;
}

bool Autoplay::Tap(UiButton* button) {
  if (!button || !Tappable(*button)) return false;
  button->Click();
  ++result_.taps;
  lastProgress_ = Now();
  waitFrames_ = kMinPause + Pick(kMaxPause - kMinPause + 1);
  return true;
}

std::string Autoplay::Summary(const Result& r) {
  return std::string("autoplay: ") + (r.ok ? "ok" : "FAIL") + " plays=" + std::to_string(r.plays) +
         " wins=" + std::to_string(r.wins) + " losses=" + std::to_string(r.losses) +
         " abandoned=" + std::to_string(r.abandoned) + " level-starts=" + std::to_string(r.levelStarts) +
         " taps=" + std::to_string(r.taps) + " settings-switches=" + std::to_string(r.settingsSwitches) +
         " ads-closed=" + std::to_string(r.adsClosed) + " levels-checked=" + std::to_string(r.levelsSeen) +
         " counter-checks=" + std::to_string(r.counterChecks) + " frames=" + std::to_string(r.frames) +
         (r.ok ? "" : " failure: " + r.failure);
}

}  // namespace ink
