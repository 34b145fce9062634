/*
 * Keeps scripted check answers and the default-instance flag in one static state, which checks
 * consume from the front and Reset replaces whole.
 */
#include "platform/services/PlatformServices.h"

#include <deque>

#include "platform/services/PushMessageService.h"

namespace ink {

struct PlatformServices::State {
  std::deque<DependencyStatus> scripted;
  bool defaultInstance = false;
};

PlatformServices::State& PlatformServices::GetState() {
  static State state;
  return state;
}

Task<DependencyStatus> PlatformServices::CheckAndFixDependencies() {
  State& state = GetState();
  DependencyStatus answer = DependencyStatus::Available;
  // Taken before the wait, so overlapping checks get answers in the order they start, and a Reset
  // meanwhile does not change this one.
  if (!state.scripted.empty()) {
    answer = state.scripted.front();
    state.scripted.pop_front();
  }
  co_await Delay(0);
  co_return answer;
}

void PlatformServices::ScriptCheckAnswers(std::vector<DependencyStatus> answers) {
  GetState().scripted.assign(answers.begin(), answers.end());
}

void PlatformServices::CreateDefaultInstance() {
  State& state = GetState();
  if (state.defaultInstance) return;
  // Set before the token is issued, so HasDefaultInstance is already true during IssueToken.
  state.defaultInstance = true;
  PushMessageService::IssueToken();
}

bool PlatformServices::HasDefaultInstance() { return GetState().defaultInstance; }

void PlatformServices::Reset() { GetState() = State{}; }

}  // namespace ink
