/*
 * Sets up an engine with its services and scenes, then drives levels through it frame by frame.
 * The constructor stops before it makes the engine when the levels fail to load, so Error() has to
 * be checked before other calls. Draw and WaitForAllBees work on the level that Load made current,
 * and both advance through Step, so the observer sees their frames. BeeCount and PlayOver keep no
 * state here: they ask the current GameDrawController.
 */
#include "LevelScenario.h"

#include <filesystem>

#include "app/GameServices.h"
#include "app/PersistentManagers.h"
#include "app/StrokePlayback.h"
#include "gameplay/GameDrawController.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelManager.h"
#include "ui/home/HomeScene.h"

namespace ink::bench {

LevelScenario::LevelScenario() {
  error_ = library_.Load(std::filesystem::path(INK_DATA_DIR) / "levels");
  if (!error_.empty()) return;
  engine_ = std::make_unique<Engine>();
  services_ = std::make_unique<GameServices>(*engine_);
  library_.RegisterScenes(engine_->Scenes());
  engine_->Scenes().Register(HomeScene::kName, &HomeScene::Build);
  error_ = PersistentManagers::Create(library_);
}

LevelScenario::~LevelScenario() {
  // services_ is null when the levels did not load. The renderer is detached before it is
  // destroyed, and the services go before the engine they were built on.
  if (services_) services_->Render().SetRenderer(nullptr);
  services_.reset();
  engine_.reset();
  renderer_.reset();
  SimplePool::ForgetAll();
  ParticlePool::ForgetAll();
}

int LevelScenario::HardestIn(const LevelLibrary& library) {
  int best = 1, bestScore = -1;
  for (int n = 1; n <= library.Count(); ++n) {
    const LevelFile* level = library.Find(n);
    // A bee weighs 100 and a point of ink 1: 2 hives of 10 bees with 3 strokes of 150 points score
    // 2000 + 450 = 2450.
    const int score = static_cast<int>(level->hives.size()) * level->tuning.countEnemyEachHold * 100 +
                      level->tuning.countDrawLineMax * level->tuning.countDrawPointsMax;
    // Strictly greater, so the lowest-numbered level wins a tie; LongestStrokeLevel uses >= and
    // takes the highest.
    if (score > bestScore) bestScore = score, best = n;
  }
  return best;
}

int LevelScenario::LongestStrokeLevel() const {
  int best = 1;
  for (int n = 1; n <= library_.Count(); ++n)
    if (library_.Find(n)->tuning.countDrawPointsMax >= library_.Find(best)->tuning.countDrawPointsMax) best = n;
  return best;
}

std::vector<std::vector<Vec2>> LevelScenario::FullBudgetStrokes(const LevelFile& level) {
  std::vector<std::vector<Vec2>> strokes;
  for (const std::vector<Vec2>& hint : level.hint) {
    std::vector<Vec2> points = hint;
    // A few points past the budget, so that the stroke is ended by the budget, not by the finger.
    for (int lap = 1; static_cast<int>(points.size()) < level.tuning.countDrawPointsMax + 5; ++lap) {
      // Odd laps run the hint backwards and even laps forwards, so each lap starts right above
      // where the last one ended. A 20-point hint with a budget of 50 needs 55 points: lap 1 makes
      // 40, lap 2 makes 60, and the loop stops.
      const float lift = 0.3f * static_cast<float>(lap);
      if (lap % 2 == 1)
        for (auto it = hint.rbegin(); it != hint.rend(); ++it) points.push_back({it->x, it->y + lift});
      else
        for (const Vec2& p : hint) points.push_back({p.x, p.y + lift});
    }
    strokes.push_back(std::move(points));
  }
  return strokes;
}

bool LevelScenario::AttachOffscreenRenderer() {
  const EngineConfig& config = engine_->Config();
  renderer_ = Renderer::CreateOffscreen(config.screenWidth, config.screenHeight, INK_FONT_DIR);
  if (!renderer_) return false;
  services_->Render().SetRenderer(renderer_.get());
  return true;
}

void LevelScenario::AttachWindowRenderer(SDL_Renderer* window) {
  const EngineConfig& config = engine_->Config();
  renderer_ = std::make_unique<Renderer>(window, config.screenWidth, config.screenHeight, INK_FONT_DIR);
  services_->Render().SetRenderer(renderer_.get());
}

void LevelScenario::Load(int level) {
  level_ = level;
  // Set ahead of the load, so that whatever the load runs already finds the new level number.
  if (LevelManager* levels = LevelManager::GetInstance()) levels->levelMapCurrent = level;
  engine_->Scenes().LoadImmediately(LevelLibrary::SceneName(level));
}

void LevelScenario::Draw(const std::vector<std::vector<Vec2>>& strokes) {
  StrokePlayback playback(strokes);
  while (!playback.Done()) {
    playback.BeforeFrame(*engine_);
    Step();
  }
}

void LevelScenario::Step() {
  engine_->Frame();
  if (afterFrame_) afterFrame_();
}

void LevelScenario::WaitForAllBees(double maxSeconds) {
  const LevelFile* level = library_.Find(level_);
  // An unknown level expects 0 bees, so the wait ends without stepping a frame.
  const size_t all = level ? level->hives.size() * static_cast<size_t>(level->tuning.countEnemyEachHold) : 0;
  const double until = engine_->Time().gameTime + maxSeconds;
  while (BeeCount() < all && !PlayOver() && engine_->Time().gameTime < until) Step();
}

size_t LevelScenario::BeeCount() const {
  const GameDrawController* c = GameDrawController::GetInstance();
  return c ? c->_enemies.size() : 0;
}

bool LevelScenario::PlayOver() const {
  const GameDrawController* c = GameDrawController::GetInstance();
  // No controller counts as over, so loops that step until the outcome end instead of running on
  // without a level.
  return !c || c->IsPlayOver();
}

void LevelScenario::SetUpBusy(int level) {
  Load(level);
  Draw(FullBudgetStrokes(*library_.Find(level)));
  WaitForAllBees(10.0);
}

}  // namespace ink::bench
