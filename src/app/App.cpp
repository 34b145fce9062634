#include "app/App.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <ctime>

#include "app/FirstScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/WindowEvents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/SettingsLoader.h"
#include "platform/store/KeyValueStore.h"

namespace ink {

namespace {

// Set from a signal handler; nothing else may be touched there.
volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

void PrintError(const std::string& message) { std::fprintf(stderr, "inkshield: %s\n", message.c_str()); }

}  // namespace

App::App(CommandLine commandLine) : commandLine_(std::move(commandLine)) {
  Log::AddSink(&stderrSink_);
  Log::AddSink(&ring_);
}

App::~App() {
  engine_.reset();
  renderSystem_.reset();
  KeyValueStore::Close();
  Log::RemoveSink(&ring_);
  Log::RemoveSink(&stderrSink_);
}

std::filesystem::path App::DataDir() const {
  if (commandLine_.dataDir) return *commandLine_.dataDir;
  // "$XDG_DATA_HOME/inkshield/" or "~/.local/share/inkshield/" here; the app's private storage on a phone.
  std::filesystem::path dir;
  if (char* pref = SDL_GetPrefPath("", "inkshield")) {
    dir = pref;
    SDL_free(pref);
  }
  return dir;
}

int App::Run() {
  switch (commandLine_.command) {
    case CommandLine::Command::Simulate:
    case CommandLine::Command::VerifyLevels:
      PrintError(std::string(commandLine_.command == CommandLine::Command::Simulate ? "simulate" : "verify-levels") +
                 ": this build has no level scenes yet");
      return CommandLine::usageErrorExitCode;
    case CommandLine::Command::Screenshot:
      if (commandLine_.level || commandLine_.strokesFile) {
        PrintError("screenshot: --level and --strokes need the level scenes, which this build does not have yet");
        return CommandLine::usageErrorExitCode;
      }
      break;
    case CommandLine::Command::Play: break;
  }
  if (!StartUp()) return 1;
  if (commandLine_.command == CommandLine::Command::Screenshot) return RunScreenshot();
  return commandLine_.headless ? RunHeadless() : RunWindow();
}

bool App::StartUp() {
  const std::filesystem::path dataDir = DataDir();
  SettingsLoader::Sources sources;
  sources.bundledFile = std::filesystem::path(INK_DATA_DIR) / "settings.json";
  sources.dataDir = dataDir;
  if (commandLine_.settingsFile) sources.settingsFile = *commandLine_.settingsFile;
  sources.adsProfile = commandLine_.adsProfile;
  SettingsLoader::Result loaded = SettingsLoader::Load(sources);
  if (!loaded.ok) {
    PrintError(loaded.error);
    return false;
  }
  settings_ = std::move(loaded.settings);

  if (dataDir.empty()) Log::Error("App: no data directory could be found; progress is kept in memory only");
  else KeyValueStore::Open(dataDir);

  EngineConfig config;
  config.manualClock = commandLine_.headless;
  // Headless runs are reproducible by default; a player's game is not.
  config.seed = commandLine_.seed ? *commandLine_.seed
                                  : (commandLine_.headless ? 1u : static_cast<uint64_t>(std::time(nullptr)));
  engine_ = std::make_unique<Engine>(config);
  renderSystem_ = std::make_unique<RenderSystem>();
  engine_->AddSystem(renderSystem_.get());
  RegisterScenes();
  return true;
}

void App::RegisterScenes() { engine_->Scenes().Register(FirstScene::kName, &FirstScene::Build); }

int App::RunWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    PrintError(std::string("cannot start the display: ") + SDL_GetError() + " (try --headless)");
    return 1;
  }
  const EngineConfig& config = engine_->Config();
  int exitCode = 0;
  {
    Window window;
    if (!window.Open("Ink Shield", config.screenWidth, config.screenHeight)) {
      PrintError("cannot open the game window (try --headless)");
      SDL_Quit();
      return 1;
    }
    Renderer renderer(window.SdlRenderer(), config.screenWidth, config.screenHeight, INK_FONT_DIR);
    renderSystem_->SetRenderer(&renderer);

    bool running = true;
    WindowEvents events(engine_->Pointer(), window.Sdl(), window.SdlRenderer());
    events.onQuit = [&running] { running = false; };
    events.onBackground = [this](bool background) {
      engine_->SetAppPaused(background);
      // Going to the background is the last moment a phone promises us.
      if (background) KeyValueStore::Save();
    };
    engine_->Scenes().LoadImmediately(FirstScene::kName);

    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    int64_t framesLeft = commandLine_.frames.value_or(-1);
    SDL_Event event;
    while (running && framesLeft != 0) {
      const Uint64 frameStart = SDL_GetPerformanceCounter();
      while (SDL_PollEvent(&event)) events.Handle(event);
      if (window.IsMinimised()) {
        // Nothing to show: sleep until the window comes back instead of burning the CPU.
        if (SDL_WaitEventTimeout(&event, 250)) events.Handle(event);
        continue;
      }
      engine_->Frame();
      if (framesLeft > 0) --framesLeft;
      const double budget = 1.0 / engine_->Time().targetFrameRate;
      const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(ticksPerSecond);
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    renderSystem_->SetRenderer(nullptr);
    engine_.reset();  // the scene goes before the window it draws into
  }
  SDL_Quit();
  return exitCode;
}

int App::RunHeadless() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  engine_->Scenes().LoadImmediately(FirstScene::kName);
  int64_t framesLeft = commandLine_.frames.value_or(-1);
  while (framesLeft != 0 && !stopRequested) {
    engine_->Frame();
    if (framesLeft > 0) --framesLeft;
  }
  return 0;
}

int App::RunScreenshot() {
  const std::string scene = commandLine_.scene.value_or(FirstScene::kName);
  if (engine_->Scenes().BuildIndexOf(scene) < 0) {
    PrintError("screenshot: no scene named '" + scene + "'");
    return CommandLine::usageErrorExitCode;
  }
  const EngineConfig& config = engine_->Config();
  std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(config.screenWidth, config.screenHeight, INK_FONT_DIR);
  if (!renderer) return 1;
  renderSystem_->SetRenderer(renderer.get());
  engine_->Scenes().LoadImmediately(scene);
  const double after = commandLine_.afterSeconds.value_or(1.0);
  do {
    engine_->Frame();
  } while (engine_->Time().gameTime + 1e-9 < after);
  const bool saved = renderer->SavePng(*commandLine_.outFile);
  renderSystem_->SetRenderer(nullptr);
  engine_.reset();
  if (!saved) return 1;
  std::printf("wrote %s\n", commandLine_.outFile->c_str());
  return 0;
}

}  // namespace ink
