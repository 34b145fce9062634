#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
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
