#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "platform/engine/LogRing.h"
#include "platform/engine/StderrLogSink.h"
#include "platform/services/Settings.h"

namespace ink {

class Engine;
class GameServices;
class HttpService;
class LevelLibrary;

// The program: start-up (settings, store, engine, scenes), then the window loop, the headless loop or one of
// the tools, then an orderly shut-down. Returns the process exit code.
class App {
 public:
  explicit App(CommandLine commandLine);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int Run();

 private:
  bool StartUp();
  void RegisterScenes();
  int RunWindow();
  int RunHeadless();
  int RunScreenshot();
  int RunSimulate();
  int RunVerifyLevels();
  void LoadStartScene();
  std::filesystem::path DataDir() const;

  CommandLine commandLine_;
  StderrLogSink stderrSink_;
  LogRing ring_;
  Settings settings_;
  std::unique_ptr<LevelLibrary> levels_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<HttpService> http_;
};

}  // namespace ink
