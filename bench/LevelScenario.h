#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelLibrary.h"
#include "platform/engine/Vec2.h"

namespace ink {
class Engine;
class GameServices;
class Renderer;
}  // namespace ink

namespace ink::bench {

// The game as the benchmarks play it: the level library, one headless engine with the game's systems and
// persistent managers, and the levels' and the home scene registered, on the manual clock. No store file, no ad
// SDK.
class LevelScenario {
 public:
  LevelScenario();
  ~LevelScenario();
  LevelScenario(const LevelScenario&) = delete;
  LevelScenario& operator=(const LevelScenario&) = delete;

  // Empty when the scenario is ready, else why it is not.
  const std::string& Error() const { return error_; }
  const LevelLibrary& Library() const { return library_; }
  Engine& GetEngine() { return *engine_; }

  // The level that costs the most per frame: the most bees, then the most ink.
  int HardestLevel() const { return HardestIn(library_); }
  static int HardestIn(const LevelLibrary& library);
  // The level whose strokes may hold the most points.
  int LongestStrokeLevel() const;
  // The level's hint strokes, each carried on back and forth above itself until its ink is spent.
  static std::vector<std::vector<Vec2>> FullBudgetStrokes(const LevelFile& level);

  // Draws into an offscreen renderer from now on (the play area's size), so that draw submissions are real.
  bool AttachOffscreenRenderer();
  // Draws into `window`'s renderer from now on; the window must outlive this scenario.
  void AttachWindowRenderer(SDL_Renderer* window);

  void Load(int level);
  // One frame, then the observer given to AfterEveryFrame. The scenario's own loops (and PlayedGame's) step so;
  // frames a caller steps with Engine::Frame are not observed.
  void Step();
  void AfterEveryFrame(std::function<void()> observer) { afterFrame_ = std::move(observer); }
  // Plays every stroke, one point a frame, up to the release of the last one.
  void Draw(const std::vector<std::vector<Vec2>>& strokes);
  // Steps frames until every hive has released all its bees, or `maxSeconds` of game time have passed.
  void WaitForAllBees(double maxSeconds);
  // Loads `level`, draws every stroke at its full budget, then steps until the hives have released all their
  // bees: from here on every frame is the busiest the level has.
  void SetUpBusy(int level);
  // Bees alive in the level now.
  size_t BeeCount() const;
  // True once the countdown has decided the level.
  bool PlayOver() const;

 private:
  std::string error_;
  LevelLibrary library_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<Renderer> renderer_;
  int level_ = 0;
  std::function<void()> afterFrame_;
};

}  // namespace ink::bench
