#include "app/App.h"

#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <future>
#include <optional>

#include "app/Autoplay.h"
#include "app/AutoplayJournal.h"
#include "app/FirstScene.h"
#include "app/FrameWait.h"
#include "app/GameServices.h"
#include "app/LevelSimulation.h"
#include "app/PersistentManagers.h"
#include "app/StrokePlayback.h"
#include "gameplay/LinesDrawer.h"
#include "levels/LevelLibrary.h"
#include "levels/NoDefenceStrokes.h"
#include "levels/StrokesFile.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/console/ImGuiLayer.h"
#include "ads/AdsSettings.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"
#include "platform/services/AppVersion.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/input/WindowEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/HttpAnalyticsUploader.h"
#include "platform/services/AppPlatform.h"
#include "platform/services/SettingsLoader.h"
#include "platform/services/StoreSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelManager.h"
#include "ui/home/DebugConsoleBuilder.h"
#include "ui/home/HomeScene.h"

namespace ink {

namespace {

// Set from a signal handler; nothing else may be touched there.
volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

// The last analytics upload may hold up the exit this long at most; the records stay in the local log anyway.
constexpr int64_t kExitUploadWaitMs = 1500;

void PrintError(const std::string& message) { std::fprintf(stderr, "inkshield: %s\n", message.c_str()); }

// The level menu's picture of a level: the last frame at a quarter of its size, each pixel the mean of a 4 x 4
// block, so that thin outlines fade instead of flickering in and out.
bool SaveThumbnail(const Renderer& renderer, const std::string& path) {
  constexpr int kShrink = 4;
  const int w = renderer.Width() / kShrink, h = renderer.Height() / kShrink;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!small) {
    Log::Error(std::string("App: cannot make the thumbnail: ") + SDL_GetError());
    return false;
  }
  auto* pixels = static_cast<Uint8*>(small->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < kShrink; ++dy)
        for (int dx = 0; dx < kShrink; ++dx)
          if (std::optional<SDL_Color> c = renderer.ReadPixel(x * kShrink + dx, y * kShrink + dy)) {
            sum[0] += c->r, sum[1] += c->g, sum[2] += c->b, sum[3] += c->a;
          }
      Uint8* out = pixels + y * small->pitch + x * 4;  // RGBA32 is r, g, b, a in memory order
      for (int k = 0; k < 4; ++k) out[k] = static_cast<Uint8>((sum[k] + kShrink * kShrink / 2) / (kShrink * kShrink));
    }
  }
  std::string error;
  const bool saved = PngFile::Write(path, w, h, pixels, small->pitch, error);
  if (!saved) Log::Error("App: cannot write " + path + ": " + error);
  SDL_FreeSurface(small);
  return saved;
}

// The mixer, installed for every audio source while a loop runs. Sources that outlive it only lose their sound.
class InstalledAudio {
 public:
  explicit InstalledAudio(MixerAudioBackend::Driver driver)
      : backend_(MixerAudioBackend::Open(driver, INK_DATA_DIR)) {
    AudioBackend::Install(backend_.get());
  }
  ~InstalledAudio() { AudioBackend::Install(nullptr); }
  InstalledAudio(const InstalledAudio&) = delete;
  InstalledAudio& operator=(const InstalledAudio&) = delete;

 private:
  std::unique_ptr<MixerAudioBackend> backend_;
};

// A level list row whose scene has no level file would only fail when a player got that far.
std::string LevelScenesProblem(const SceneManager& scenes, const std::filesystem::path& listFile) {
  const LevelManager* manager = LevelManager::GetInstance();
  if (!manager) return {};
  const std::vector<LevelData>& rows = manager->levelAssetData.levelDataModel.levelDatas;
  for (size_t i = 0; i < rows.size(); ++i)
    if (scenes.BuildIndexOf(rows[i].nameScene) < 0)
      return listFile.string() + ": rows[" + std::to_string(i) + "].nameScene: no scene named '" + rows[i].nameScene +
             "' (each level file levels/level_<N>.json makes the scene Level<N>)";
  return {};
}

}  // namespace

App::App(CommandLine commandLine, std::filesystem::path contentDir)
    : commandLine_(std::move(commandLine)), contentDir_(std::move(contentDir)) {
  Log::AddSink(&stderrSink_);
  Log::AddSink(&ring_);
}

App::~App() {
  StopNetwork();
  AdSdk::Shutdown();
  services_.reset();
  engine_.reset();
  SimplePool::ForgetAll();
  ParticlePool::ForgetAll();
  KeyValueStore::Close();
  KeyValueStore::SetObserver(nullptr);
  AnalyticsService::Stop();
  Log::RemoveSink(&ring_);
  Log::RemoveSink(&stderrSink_);
}

void App::StopNetwork() {
  if (http_ && engine_) AnalyticsService::UploadBeforeExit(kExitUploadWaitMs);
  // Whatever is still on its way, that upload included, is abandoned here, at once.
  http_.reset();
}

std::filesystem::path App::DataDir() const {
  if (commandLine_.dataDir) return *commandLine_.dataDir;
  // Tools never touch the player's save unless asked to.
  if (commandLine_.command != CommandLine::Command::Play) return {};
  // "$XDG_DATA_HOME/inkshield/" or "~/.local/share/inkshield/" here; the app's private storage on a phone.
  std::filesystem::path dir;
  if (char* pref = SDL_GetPrefPath("", "inkshield")) {
    dir = pref;
    SDL_free(pref);
  }
  return dir;
}

int App::Run() {
  Mark("main");
  dataDir_ = DataDir();
  if (!LockDataDir()) return 1;
  if (commandLine_.command == CommandLine::Command::Play && !commandLine_.headless) return RunWindow();
  if (const int exitCode = StartUp(); exitCode != 0) return exitCode;
  switch (commandLine_.command) {
    case CommandLine::Command::Simulate: return RunSimulate();
    case CommandLine::Command::VerifyLevels: return RunVerifyLevels();
    case CommandLine::Command::Screenshot: return RunScreenshot();
    case CommandLine::Command::Autoplay: return RunAutoplay();
    case CommandLine::Command::Play: break;
  }
  return RunHeadless();
}

bool App::LockDataDir() {
  // Without a data directory the store lives in memory and there is nothing two processes could share.
  if (dataDir_.empty()) return true;
  std::string problem;
  switch (dataDirLock_.Acquire(dataDir_, problem)) {
    case DataDirectoryLock::Outcome::Held: return true;
    case DataDirectoryLock::Outcome::Unavailable:
      // Refusing to start would lock the player out of progress they can still read. Only worth a word where a
      // save could be written at all: elsewhere the store tells why it keeps everything in memory, and nobody
      // can overwrite a save there.
      if (::access(dataDir_.c_str(), W_OK) == 0)
        Log::Warning("App: the data directory cannot be locked (" + problem +
                     "); a second game on it would go unnoticed");
      return true;
    case DataDirectoryLock::Outcome::InUse: break;
  }
  PrintError(problem);
  // A player who started the game from a menu never sees stderr. SDL needs no start-up for this box.
  if (commandLine_.command == CommandLine::Command::Play && !commandLine_.headless)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ink Shield", problem.c_str(), nullptr);
  return false;
}

int App::StartUp() {
  constexpr int kBroken = 1;
  constexpr int kBadValue = CommandLine::usageErrorExitCode;
  const std::filesystem::path& dataDir = dataDir_;
  // A file the command line names that is not there is a bad value; one that is there but broken is broken
  // settings, as the loader reports it.
  if (commandLine_.settingsFile) {
    std::error_code ec;
    if (!std::filesystem::exists(*commandLine_.settingsFile, ec) && !ec) {
      PrintError("--settings: " + *commandLine_.settingsFile + ": no such file");
      return kBadValue;
    }
  }
  SettingsLoader::Sources sources;
  sources.bundledFile = contentDir_ / "settings.json";
  sources.dataDir = dataDir;
  if (commandLine_.settingsFile) sources.settingsFile = *commandLine_.settingsFile;
  sources.adsProfile = commandLine_.adsProfile;
  // The tools measure the game itself: unless asked for, no ad fills (a collapsible banner opening full screen
  // would take the strokes back in the middle of a proof).
  if (!sources.adsProfile && commandLine_.command != CommandLine::Command::Play) sources.adsProfile = "nofill";
  SettingsLoader::Result loaded = SettingsLoader::Load(sources);
  if (!loaded.ok) {
    PrintError(loaded.error);
    return kBroken;
  }
  settings_ = std::move(loaded.settings);
  Mark("settings");
  NetworkSettings::Set(settings_.network);
  StoreSettings::Set(settings_.store);
  AdsSettings::Set(settings_.ads);
  RemoteConfigService::Configure(settings_.remoteConfig);
  AppVersion::Set(settings_.app.version);

  levels_ = std::make_unique<LevelLibrary>();
  if (std::string error = levels_->Load(contentDir_ / "levels"); !error.empty()) {
    PrintError(error);
    return kBroken;
  }
  if (commandLine_.level && !levels_->Find(*commandLine_.level)) {
    PrintError("--level: there is no level " + std::to_string(*commandLine_.level) + " (levels 1 to " +
               std::to_string(levels_->Count()) + ")");
    return kBadValue;
  }
  Mark("levels");

  AppPlatform::Set(settings_.app.platform);
  if (commandLine_.journalFile) {
    // Before the store opens: the crash harness must see every write, the first-start ones included.
    journal_ = std::make_unique<AutoplayJournal>();
    if (!journal_->Open(*commandLine_.journalFile)) {
      PrintError("--journal: cannot open " + *commandLine_.journalFile);
      return kBadValue;
    }
    KeyValueStore::SetObserver(journal_.get());
  }
  const bool storeOpen = !dataDir.empty() && KeyValueStore::Open(dataDir);
  if (dataDir.empty() && commandLine_.command == CommandLine::Command::Play)
    Log::Error("App: no data directory could be found; progress is kept in memory only");
  // The store has said why the data directory cannot be used; what the game keeps beside it stays in memory
  // too, instead of a second and third message about the same directory.
  const std::filesystem::path besideStore = storeOpen ? dataDir : std::filesystem::path();
  // Beside the store; without a data directory the event log stays in memory, like the store.
  AnalyticsService::Start(besideStore, settings_.analytics.uploadUrl, std::make_shared<HttpAnalyticsUploader>());
  Mark("store");

  EngineConfig config;
  config.manualClock = commandLine_.headless;
  // Headless runs are reproducible by default; a player's game is not.
  config.seed = commandLine_.seed ? *commandLine_.seed
                                  : (commandLine_.headless ? 1u : static_cast<uint64_t>(std::time(nullptr)));
  engine_ = std::make_unique<Engine>(config);
  // Its results are posted to the engine's task queue, so it is made after the engine and gone before it.
  http_ = std::make_unique<HttpService>();
  services_ = std::make_unique<GameServices>(*engine_);
  // The ad networks' own state (consent) lives beside the save; tools without a data directory keep it for the run.
  if (!AdSdk::Init(settings_, besideStore, config.seed)) return kBroken;
  RegisterScenes();
  if (std::string error = PersistentManagers::Create(*levels_, contentDir_); !error.empty()) {
    PrintError(error);
    return kBroken;
  }
  if (std::string error = LevelScenesProblem(engine_->Scenes(), contentDir_ / "levels" / "level_list.json");
      !error.empty()) {
    PrintError(error);
    return kBroken;
  }
  DebugConsoleBuilder::Build(ring_);
  Mark("managers");
  return 0;
}

void App::Mark(const char* name) const {
  if (!commandLine_.startupMarks) return;
  std::printf("startup %s\n", name);
  std::fflush(stdout);
}

void App::RegisterScenes() {
  engine_->Scenes().Register(FirstScene::kName, &FirstScene::Build);
  engine_->Scenes().Register(HomeScene::kName, &HomeScene::Build);
  levels_->RegisterScenes(engine_->Scenes());
}

void App::PrebakeAfterStartScene() {
  // A level started from the command line draws its own pictures in its first frame; the first scene is followed
  // by the home scene, whose backdrop alone takes a worker some 40 ms to rasterise.
  if (commandLine_.level) return;
  services_->Render().ExpectRenderer();
  HomeScene::Prebake();
}

void App::LoadStartScene() {
  if (commandLine_.level) {
    if (LevelManager* levels = LevelManager::GetInstance()) levels->levelMapCurrent = *commandLine_.level;
    engine_->Scenes().LoadImmediately(LevelLibrary::SceneName(*commandLine_.level));
  } else {
    engine_->Scenes().LoadImmediately(FirstScene::kName);
  }
}

int App::RunWindow() {
  // The display is the slowest part of a start (the window system, the renderer and its driver) and the game's
  // own start-up (settings, level files, the store, the managers) does not need it: that runs on a worker thread
  // meanwhile, and is over before the window shows its first frame. Nothing else runs while it does.
  // The home scene's pictures are rasterised meanwhile too, on workers of their own, so that its first frame
  // need not wait for them however soon the first scene hands over.
  std::future<int> startUp = std::async(std::launch::async, [this] {
    const int exitCode = StartUp();
    if (exitCode == 0) PrebakeAfterStartScene();
    return exitCode;
  });
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    PrintError(std::string("cannot start the display: ") + SDL_GetError() + " (try --headless)");
    startUp.wait();
    return 1;
  }
  Mark("display");
  const int exitCode = PlayInWindow(startUp);
  SDL_Quit();
  return exitCode;
}

int App::PlayInWindow(std::future<int>& startUp) {
  Window window;
  // The play area's size is the engine's own default, which start-up leaves as it is.
  const EngineConfig play;
  if (!window.Open("Ink Shield", play.screenWidth, play.screenHeight)) {
    PrintError("cannot open the game window (try --headless)");
    startUp.wait();
    return 1;
  }
  Mark("window");
  if (const int exitCode = startUp.get(); exitCode != 0) return exitCode;
  std::optional<StrokePlayback> playback;
  if (!LoadPlayback(playback)) return CommandLine::usageErrorExitCode;
  const EngineConfig& config = engine_->Config();
  {
    Renderer renderer(window.SdlRenderer(), config.screenWidth, config.screenHeight, INK_FONT_DIR);
    services_->Render().SetRenderer(&renderer);
    // Closed before SDL itself, after the scene that plays on it.
    InstalledAudio audio(MixerAudioBackend::Driver::System);
    // The debug console's drawing; only a window has one.
    ImGuiLayer imgui(window.Sdl(), window.SdlRenderer(), INK_FONT_DIR);
    Mark("console");

    bool running = true;
    WindowEvents events(engine_->Pointer(), window.Sdl(), window.SdlRenderer());
    events.onQuit = [&running] { running = false; };
    events.onBack = [] {
      if (UiEventSystem* ui = UiEventSystem::Current()) ui->RequestBack();
    };
    events.onBackground = [this](bool background) {
      engine_->SetAppPaused(background);
      // Going to the background is the last moment a phone promises us: the main file then holds everything.
      if (background) KeyValueStore::Flush();
    };
    LoadStartScene();

    int64_t framesLeft = commandLine_.frames.value_or(-1);
    bool firstFrameMarked = false;
    SDL_Event event;
    while (running && framesLeft != 0) {
      const double frameStartMs = engine_->GetClock().NowSeconds() * 1000.0;
      while (SDL_PollEvent(&event))
        if (!imgui.HandleEvent(event)) events.Handle(event);
      if (window.IsMinimised()) {
        // Nothing to show: sleep until the window comes back instead of burning the CPU.
        if (SDL_WaitEventTimeout(&event, 250)) events.Handle(event);
        continue;
      }
      // With --startup-marks the home scene counts once a whole frame began in it (its first-frame hooks ran).
      const bool homeAtStart = engine_->Scenes().ActiveSceneName() == HomeScene::kName;
      if (playback) playback->BeforeFrame(*engine_);
      const int scenesBuilt = engine_->Scenes().LoadCount();
      engine_->Frame();
      if (framesLeft > 0) --framesLeft;
      if (commandLine_.startupMarks) {
        if (!firstFrameMarked) Mark("first-frame");
        firstFrameMarked = true;
        if (homeAtStart) {
          Mark("home");
          break;
        }
      }
      FrameWait::After done;
      done.frameStartMs = frameStartMs;
      done.taskPointMs = engine_->Time().realTime * 1000.0;
      done.nowMs = engine_->GetClock().NowSeconds() * 1000.0;
      done.budgetMs = 1000.0 / engine_->Time().targetFrameRate;
      done.builtScene = engine_->Scenes().LoadCount() != scenesBuilt;
      done.nextTimerMs = engine_->Tasks().NextDueMs();
      if (const uint32_t wait = FrameWait::Milliseconds(done)) SDL_Delay(wait);
    }
    services_->Render().SetRenderer(nullptr);
    // The scene goes before the window it draws into.
    StopNetwork();
    AdSdk::Shutdown();
    services_.reset();
    engine_.reset();
  }
  return 0;
}

int App::RunHeadless() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // Silent, but the same mixing as in the window, so headless runs exercise the sound code too.
  std::optional<StrokePlayback> playback;
  if (!LoadPlayback(playback)) return CommandLine::usageErrorExitCode;
  InstalledAudio audio(MixerAudioBackend::Driver::Silent);
  LoadStartScene();
  int64_t framesLeft = commandLine_.frames.value_or(-1);
  while (framesLeft != 0 && !stopRequested) {
    if (playback) playback->BeforeFrame(*engine_);
    engine_->Frame();
    if (framesLeft > 0) --framesLeft;
  }
  return 0;
}

StrokesFile::Result App::LoadStrokes() const {
  const std::string& file = *commandLine_.strokesFile;
  StrokesFile::Result strokes = StrokesFile::Load(file);
  // Level scenes keep their camera on the origin.
  const float cameraSize = levels_->Find(*commandLine_.level)->orthographicSize;
  const Vec2 half = LinesDrawer::DrawingAreaHalfSize(Camera::ViewSizeFor(cameraSize));
  StrokesFile::KeepWithin(strokes, -half, half, file);
  if (!strokes.ok) PrintError(strokes.error);
  return strokes;
}

bool App::LoadPlayback(std::optional<StrokePlayback>& playback) const {
  if (!commandLine_.strokesFile) return true;
  StrokesFile::Result strokes = LoadStrokes();
  if (!strokes.ok) return false;
  playback.emplace(std::move(strokes.strokes));
  return true;
}

int App::RunSimulate() {
  StrokesFile::Result strokes = LoadStrokes();
  if (!strokes.ok) return CommandLine::usageErrorExitCode;
  LevelSimulation::Outcome outcome = LevelSimulation::Run(*engine_, *commandLine_.level, std::move(strokes.strokes));
  // A countdown that never started (no stroke ended the drawing) decided nothing; that is no loss.
  if (!outcome.decided) std::printf("outcome=undecided\n");
  else if (outcome.win) std::printf("outcome=win stars=%d\n", outcome.stars);
  else std::printf("outcome=loss\n");
  return 0;
}

int App::RunVerifyLevels() {
  const int seeds = commandLine_.seeds;
  bool allPassed = true;
  const int first = commandLine_.firstLevel.value_or(1);
  const int last = std::min(commandLine_.lastLevel.value_or(levels_->Count()), levels_->Count());
  if (first > levels_->Count()) {
    PrintError("--levels: there is no level " + std::to_string(first) + " (levels 1 to " +
               std::to_string(levels_->Count()) + ")");
    return 2;
  }
  std::printf("%-6s %-10s %-12s %-6s %s\n", "level", "hint-wins", "none-wins", "stars", "result");
  for (int n = first; n <= last; ++n) {
    const LevelFile* level = levels_->Find(n);
    int hintWins = 0, noDefenceWins = 0, undecided = 0, stars = 3;
    for (int seed = 1; seed <= seeds; ++seed) {
      engine_->Rng().Seed(static_cast<uint64_t>(seed));
      const LevelSimulation::Outcome hint = LevelSimulation::Run(*engine_, n, level->hint);
      if (hint.win) ++hintWins, stars = std::min(stars, hint.stars);
      // A play nobody defends must run its countdown and be lost, not merely stall.
      engine_->Rng().Seed(static_cast<uint64_t>(seed));
      const LevelSimulation::Outcome none = LevelSimulation::Run(*engine_, n, NoDefenceStrokes::For(*level));
      if (none.win) ++noDefenceWins;
      if (!none.decided) ++undecided;
    }
    const bool passed = hintWins == seeds && noDefenceWins == 0 && undecided == 0 && stars == 3;
    allPassed = allPassed && passed;
    std::printf("%-6d %4.0f%%      %4.0f%%        %-6d %s%s\n", n, 100.0 * hintWins / seeds, 100.0 * noDefenceWins / seeds,
                hintWins ? stars : 0, passed ? "ok" : "FAIL", undecided ? " (no-defence play did not finish)" : "");
    std::fflush(stdout);
  }
  return allPassed ? 0 : 1;
}

int App::RunAutoplay() {
  // Silent, but mixed as in the window, so long runs exercise the sound code too.
  InstalledAudio audio(MixerAudioBackend::Driver::Silent);
  Autoplay autoplay(*engine_, *levels_, engine_->Config().seed);
  const Autoplay::Result result = autoplay.Run(*commandLine_.plays);
  std::printf("%s\n", Autoplay::Summary(result).c_str());
  std::fflush(stdout);
  return result.ok ? 0 : 1;
}

int App::RunScreenshot() {
  // Found out before the rendering rather than after it.
  const std::filesystem::path folder = std::filesystem::path(*commandLine_.outFile).parent_path();
  if (std::error_code ec; !folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    PrintError("--out: there is no folder " + folder.string());
    return CommandLine::usageErrorExitCode;
  }
  const EngineConfig& config = engine_->Config();
  std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(config.screenWidth, config.screenHeight, INK_FONT_DIR);
  if (!renderer) return 1;
  services_->Render().SetRenderer(renderer.get());
  const double after = commandLine_.afterSeconds.value_or(1.0);

  if (commandLine_.level) {
    std::vector<std::vector<Vec2>> strokes;
    if (commandLine_.strokesFile) {
      StrokesFile::Result loaded = LoadStrokes();
      if (!loaded.ok) return CommandLine::usageErrorExitCode;
      strokes = std::move(loaded.strokes);
    }
    // Run until the requested moment, even past the outcome (the win mark and the replay are worth a picture).
    LevelSimulation::Run(*engine_, *commandLine_.level, std::move(strokes),
                         [after](double t) { return t + 1e-9 < after; });
    while (engine_->Time().gameTime + 1e-9 < after) engine_->Frame();
    if (commandLine_.thumbnail) {
      // The scene alone: the HUD would be unreadable at this size and is the same on every level.
      std::vector<Canvas*> canvases;
      engine_->FindObjectsOfType(canvases);
      for (Canvas* canvas : canvases) canvas->Owner().SetActive(false);
      engine_->Frame();
    }
  } else {
    const std::string scene = commandLine_.scene.value_or(FirstScene::kName);
    if (!engine_->Scenes().LoadImmediately(scene)) {
      PrintError("screenshot: no scene named '" + scene + "'");
      return CommandLine::usageErrorExitCode;
    }
    do {
      engine_->Frame();
    } while (engine_->Time().gameTime + 1e-9 < after);
  }
  const bool saved = commandLine_.thumbnail ? SaveThumbnail(*renderer, *commandLine_.outFile)
                                            : renderer->SavePng(*commandLine_.outFile);
  services_->Render().SetRenderer(nullptr);
  StopNetwork();
  AdSdk::Shutdown();
  services_.reset();
  engine_.reset();
  if (!saved) return 1;
  std::printf("wrote %s\n", commandLine_.outFile->c_str());
  return 0;
}

}  // namespace ink
