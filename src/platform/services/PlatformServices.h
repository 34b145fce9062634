#pragma once

#include <vector>

#include "platform/engine/Task.h"
#include "platform/services/DependencyStatus.h"

namespace ink {

// The platform services as the app meets them before first use: a check that their dependencies are in place,
// and the app's default instance, which the push-message service waits for before it issues a token.
// Main thread only.
class PlatformServices {
 public:
  // Answers at a task point after the call, never inside it, as the check on a phone does. The local services
  // ship with the program, so the answer is Available unless other answers were scripted.
  static Task<DependencyStatus> CheckAndFixDependencies();

  // The next checks answer these, in order; then Available again. For tests and the debug console, to walk the
  // paths a phone with a broken or updating component takes.
  static void ScriptCheckAnswers(std::vector<DependencyStatus> answers);

  // Brings the default instance into being; the first time, the push-message service issues this install's
  // registration token.
  static void CreateDefaultInstance();
  static bool HasDefaultInstance();

  // Forgets the default instance and any scripted answers.
  static void Reset();

 private:
  struct State;
  static State& GetState();
};

}  // namespace ink
