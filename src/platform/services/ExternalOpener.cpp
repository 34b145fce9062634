#include "platform/services/ExternalOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/http/AddressScheme.h"

namespace ink {

namespace {

constexpr const char* kSystemOpener = "xdg-open";

// Only async-signal-safe calls between fork and exec: the game has other threads whose locks a child inherits.
[[noreturn]] void ReportAndExit(int pipeOut, int error) {
  ssize_t ignored = write(pipeOut, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

bool ExternalOpener::IsWebAddress(std::string_view address) {
  return AddressScheme::IsOneOf(address, {"http://", "https://"});
}

void ExternalOpener::Open(std::string_view address) {
  if (!IsWebAddress(address)) {
    Log::Warning("ExternalOpener: not opening '" + std::string(address) + "': only http and https addresses open");
    return;
  }
  const Launcher& launcher = CurrentLauncher();
  if (launcher) launcher(std::string(address));
  else LaunchProgram(kSystemOpener, std::string(address));
}

void ExternalOpener::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

ExternalOpener::Launcher& ExternalOpener::CurrentLauncher() {
  static Launcher launcher;
  return launcher;
}

void ExternalOpener::LaunchProgram(const std::string& program, const std::string& address) {
  // Everything the child needs is made before the fork.
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  // The grandchild reports a failed exec through this pipe; a successful exec closes it empty.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Log::Error("ExternalOpener: cannot start " + program + ": " + std::strerror(errno));
    return;
  }
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    Log::Error("ExternalOpener: cannot start " + program + ": " + std::strerror(error));
    return;
  }
  if (child == 0) {
    // The middle process exits at once, so the opener is adopted by init and never waits as a zombie of ours.
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild < 0) ReportAndExit(report[1], errno);
    if (grandchild > 0) _exit(0);
    execvp(argv[0], argv);
    ReportAndExit(report[1], errno);
  }
  close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof error))
    Log::Error("ExternalOpener: cannot start " + program + ": " + std::strerror(error));
}

}  // namespace ink
