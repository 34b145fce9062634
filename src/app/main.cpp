#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for every thread. glibc gives each new thread an arena of its own, and the short-lived threads
  // (the level library's loader, the picture prebakers) leave theirs resident for the rest of the run, holes
  // and tops that neither free nor malloc_trim hands back: about 1.3 MB of busy play's peak. The game's other
  // threads allocate rarely, so they do not wait on one another for it. Set before any thread exists.
  mallopt(M_ARENA_MAX, 1);
#endif
  ink::CommandLine::ParseResult parsed = ink::CommandLine::Parse(argc, argv);
  if (parsed.outcome == ink::CommandLine::Outcome::Help) {
    std::fputs(parsed.message.c_str(), stdout);
    return parsed.exitCode;
  }
  if (parsed.outcome == ink::CommandLine::Outcome::Error) {
    std::fprintf(stderr, "%s\n", parsed.message.c_str());
    return parsed.exitCode;
  }
  ink::App app(std::move(parsed.commandLine));
  return app.Run();
}
