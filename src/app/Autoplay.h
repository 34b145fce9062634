#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/AutoplayCounters.h"
#include "platform/engine/Ref.h"

namespace ink {

class Engine;
class GameDrawController;
class LevelLibrary;
class SceneObject;
class StrokePlayback;
class UiButton;

// A headless player for long runs: from the first scene on it taps the game's own buttons (home, level menu,
// settings switches, the in-level bar, the win, loss, rate and network popups, the test ads' close buttons),
// wins levels with their hint strokes and loses them with strokes that defend nothing, choosing each action
// from its seed. It stops after the asked number of decided plays, or at the first fault: a level whose
// counters drift from the first time it was met, or a screen on which nothing can be done for a minute.
class Autoplay {
 public:
  struct Result {
    bool ok = true;
    std::string failure;  // one line when not ok
    int plays = 0;        // levels played to their outcome
    int wins = 0;
    int losses = 0;
    int abandoned = 0;    // left through the in-level bar before the outcome
    int levelStarts = 0;  // level scenes met, replays included
    int taps = 0;
    int settingsSwitches = 0;
    int adsClosed = 0;
    size_t levelsSeen = 0;    // levels with a counters baseline
    size_t counterChecks = 0;
    int64_t frames = 0;
  };

  Autoplay(Engine& engine, const LevelLibrary& levels, uint64_t seed);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  Result Run(int plays);
  static std::string Summary(const Result& result);

 private:
  // One decision after a frame; false once the run must stop.
  bool Act();
  void AwaitWorkerResults();
  bool ActInLevel(GameDrawController& level);
  bool ActOnPopups();
  bool ActOnHome();
  bool Tap(UiButton* button);
  // The first active button of that name under `under`, or anywhere when it is nullptr.
  bool TapNamed(const SceneObject* under, std::string_view name);
  bool TapAdButton();
  void Fail(std::string line);
  // Uniform in [0, n).
  int Pick(int n);
  bool Chance(int percent) { return Pick(100) < percent; }
  double Now() const;

  Engine& engine_;
  const LevelLibrary& levels_;
  std::mt19937_64 choices_;
  AutoplayCounters counters_;
  Result result_;
  std::unique_ptr<StrokePlayback> playback_;
  Ref<GameDrawController> currentLevel_;
  bool outcomeCounted_ = false;
  double drawnAt_ = -1.0;
  int waitFrames_ = 0;
  int settleFrames_ = 0;  // frames left before the level just met is sampled
  double lastProgress_ = 0.0;  // game time of the last tap, stroke or outcome
  double lastPlay_ = 0.0;      // game time of the last outcome
  double levelArrivedAt_ = 0.0;
};

}  // namespace ink
