#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/StrokePlayback.h"
#include "levels/StrokesFile.h"
#include "platform/engine/LogRing.h"
#include "platform/engine/StderrLogSink.h"
#include "platform/services/Settings.h"
#include "platform/store/DataDirectoryLock.h"

namespace ink {

class AutoplayJournal;
class Engine;
class GameServices;
class HttpService;
class LevelLibrary;

// The program: start-up (settings, store, engine, scenes), then the window loop, the headless loop or one of
// the tools, then an orderly shut-down. Returns the process exit code.
class App {
 public:
  // contentDir: where start-up reads and checks the bundled data files (settings, levels, lists); a test gives a
  // copy. Sounds, thumbnails and the bundled remote configuration are still read from the built-in folder.
  explicit App(CommandLine commandLine, std::filesystem::path contentDir = INK_DATA_DIR);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int Run();

 private:
  // Takes the data directory for this process; false, after one line, when another game has it.
  bool LockDataDir();
  // 0 once the game is ready to run, else the exit code to end with (a bad value on the command line, or broken
  // settings and data).
  int StartUp();
  // With --startup-marks: a line "startup NAME" as each phase of the start ends, timed by whoever reads them.
  void Mark(const char* name) const;
  void RegisterScenes();
  int RunWindow();
  int PlayInWindow(std::future<int>& startUp);
  int RunHeadless();
  int RunScreenshot();
  int RunSimulate();
  // --strokes for --level, refused with its line on stderr when the file is broken or strays off the level.
  StrokesFile::Result LoadStrokes() const;
  // --strokes for the game at --level, drawn as a finger would; false when LoadStrokes refused the file.
  bool LoadPlayback(std::optional<StrokePlayback>& playback) const;
  int RunVerifyLevels();
  int RunAutoplay();
  void LoadStartScene();
  void PrebakeAfterStartScene();
  // One last analytics upload, briefly waited for, then the HTTP service stops; before the engine goes.
  void StopNetwork();
  std::filesystem::path DataDir() const;

  CommandLine commandLine_;
  std::filesystem::path contentDir_;
  StderrLogSink stderrSink_;
  LogRing ring_;
  std::filesystem::path dataDir_;  // chosen once, as Run begins; empty: the store stays in memory
  DataDirectoryLock dataDirLock_;  // held until the process ends
  Settings settings_;
  std::unique_ptr<LevelLibrary> levels_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<HttpService> http_;
  std::unique_ptr<AutoplayJournal> journal_;  // autoplay --journal only
};

}  // namespace ink
