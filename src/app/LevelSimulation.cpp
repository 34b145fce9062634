/*
 * Loads a level and steps the engine frame by frame, feeding in recorded strokes, until the game
 * reports an outcome or a limit is passed.
 */
#include "app/LevelSimulation.h"

#include "app/StrokePlayback.h"
#include "gameplay/GameDrawController.h"
#include "levels/LevelLibrary.h"
#include "platform/engine/Engine.h"
#include "progress/LevelManager.h"

namespace ink {

namespace {
// Drawing, eight seconds of countdown and a little slack; a run past this never reached its outcome.
constexpr double kSecondsAfterDrawing = 12.0;
// Counted from the level's load and checked even once drawing is done, so it caps the whole run.
constexpr double kSecondsToDraw = 120.0;
}  // namespace

LevelSimulation::Outcome LevelSimulation::Run(Engine& engine, int level, std::vector<std::vector<Vec2>> strokes,
                                              const std::function<bool(double)>& afterFrame) {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->levelMapCurrent = level;
  if (!engine.Scenes().LoadImmediately(LevelLibrary::SceneName(level))) return {};
  const double start = engine.Time().gameTime;
  StrokePlayback playback(std::move(strokes));
  double drawnAt = -1.0;
  for (;;) {
    playback.BeforeFrame(engine);
    engine.Frame();
    const double now = engine.Time().gameTime - start;
    // Asked before the outcome is read, so a false here leaves the run undecided even if play
    // ended in this very frame.
    if (afterFrame && !afterFrame(now)) break;
    GameDrawController* controller = GameDrawController::GetInstance();
    if (controller && controller->IsPlayOver()) return {true, controller->isWin, controller->isWin ? controller->starCollect : 0};
    // Noted once, at the first frame that finds playback done; -1 means not yet.
    if (playback.Done() && drawnAt < 0) drawnAt = now;
    if (drawnAt >= 0 && now - drawnAt > kSecondsAfterDrawing) break;
    if (now > kSecondsToDraw) break;
  }
  return {};
}

}  // namespace ink
