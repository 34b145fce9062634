#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ink {

// Opens a web address in the system's browser or store app (xdg-open on Linux) and returns at once. Only http
// and https addresses are handed on, as one argument and never through a shell; every failure is a log line,
// nothing is reported to the caller. Main thread only.
class ExternalOpener {
 public:
  using Launcher = std::function<void(const std::string& address)>;

  static void Open(std::string_view address);

  // Replaces the system's opener for addresses that pass the check (tests, tools); an empty launcher restores it.
  static void SetLauncher(Launcher launcher);

  // Starts `program address` detached from the game, so the program outlives nothing of ours and leaves no
  // zombie. Logs an error when the program cannot be started.
  static void LaunchProgram(const std::string& program, const std::string& address);

  // http:// or https:// (any case) followed by something.
  static bool IsWebAddress(std::string_view address);

 private:
  static Launcher& CurrentLauncher();
};

}  // namespace ink
