#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FrameSamples.h"
#include "LevelScenario.h"
#include "SubmissionLog.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {

using namespace ink;
using bench::FrameSamples;
using bench::LevelScenario;
using bench::SubmissionLog;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// SDL is started for the window here and stopped with it.
struct VideoSession {
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~VideoSession() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

// The busy frame of the hardest level in a window, as the game's window draws it (on a machine without a
// graphics device, through Mesa's software OpenGL), against a bare replay of the same calls: one busy frame's
// draw calls and geometry are recorded at the SDL boundary, then every iteration times a game frame (simulation,
// drawing, present) and a replay of the recorded frame with its present, in alternating order, on the same
// window and renderer. Needs a display: bench/run starts Xvfb for it.
void BM_WindowBusyFrame(benchmark::State& state) {
  Window window;  // declared before the scenario, which draws into it
  VideoSession video;
  if (!video.ok) return state.SkipWithError(SDL_GetError());
  LevelScenario scenario;
  if (!scenario.Error().empty()) return state.SkipWithError(scenario.Error().c_str());
  const EngineConfig& config = scenario.GetEngine().Config();
  if (!window.Open("Ink Shield", config.screenWidth, config.screenHeight))
    return state.SkipWithError("no window could be opened");
  scenario.AttachWindowRenderer(window.SdlRenderer());
  const int level = scenario.HardestLevel();
  Engine& engine = scenario.GetEngine();
  scenario.SetUpBusy(level);
  SDL_Renderer* sdl = window.SdlRenderer();

  SubmissionLog log({0.0f, 0.0f, float(config.screenWidth), float(config.screenHeight)});
  log.SetRecording(false);
  for (int i = 0; i < 10; ++i) engine.Frame();  // the driver compiles its shaders on first use
  log.SetRecording(true);
  engine.Frame();
  log.SetRecording(false);
  for (int i = 0; i < 10; ++i) {
    log.Replay(sdl);
    SDL_RenderPresent(sdl);
  }

  std::vector<double> game, replay, ratios, gameOwn;
  int64_t pairs = 0;
  for (auto _ : state) {
    if (scenario.PlayOver()) {
      state.PauseTiming();
      scenario.SetUpBusy(level);
      state.ResumeTiming();
    }
    double gameMs = 0.0, replayMs = 0.0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool gameTurn = (turn == 0) == (pairs % 2 == 0);
      const auto begin = Clock::now();
      if (gameTurn) {
        log.ResetSdlTime();
        engine.Frame();
      } else {
        log.Replay(sdl);
        SDL_RenderPresent(sdl);
      }
      (gameTurn ? gameMs : replayMs) = Milliseconds(Clock::now() - begin);
      if (gameTurn) gameOwn.push_back(gameMs - log.SdlSeconds() * 1e3);
    }
    game.push_back(gameMs);
    replay.push_back(replayMs);
    ratios.push_back(replayMs > 0.0 ? gameMs / replayMs : 0.0);
    ++pairs;
  }
  state.counters["level"] = level;
  state.counters["game_ms_median"] = FrameSamples::Median(game);
  state.counters["replay_ms_median"] = FrameSamples::Median(replay);
  state.counters["game_over_replay"] = FrameSamples::Median(game) / std::max(FrameSamples::Median(replay), 1e-9);
  state.counters["pair_ratio_median"] = FrameSamples::Median(ratios);
  // The game frame's time outside SDL: simulation, behaviours and building the geometry.
  state.counters["game_own_ms_median"] = FrameSamples::Median(gameOwn);
  state.counters["screens"] = log.Screens();
  state.counters["vertices"] = log.Vertices();
  state.counters["indices"] = log.Indices();
  state.counters["calls"] = log.Calls();
}

// Registered only where a window can open, so that the headless run of every other case (bench/run runs them
// with the dummy video driver) neither lists nor fails it.
const bool registered = [] {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool dummy = driver && std::strcmp(driver, "dummy") == 0;
  if (!dummy && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
    benchmark::RegisterBenchmark("BM_WindowBusyFrame", BM_WindowBusyFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200);
  return true;
}();

}  // namespace
