/*
 * Keeps two handler lists and one registration token in a single static State, and turns each
 * raised token or message into calls on the matching handlers. Both Raise methods wrap their
 * argument in a closure and give it to Deliver, which posts it to the task queue or runs it
 * directly. The closure looks the handlers up only when it runs, so the lists as they stand then
 * decide who is called.
 */
#include "platform/services/PushMessageService.h"

#include <random>
#include <utility>
#include <vector>

#include "platform/engine/TaskScheduler.h"

namespace ink {

struct PushMessageService::State {
  std::vector<std::pair<uint64_t, TokenHandler>> tokenHandlers;
  std::vector<std::pair<uint64_t, MessageHandler>> messageHandlers;
  std::string token;
  // One counter serves both lists, so an id names a single handler and Unsubscribe can search both
  // without knowing the kind.
  uint64_t nextId = 1;
};

PushMessageService::State& PushMessageService::GetState() {
  static State state;
  return state;
}

uint64_t PushMessageService::SubscribeTokenReceived(TokenHandler handler) {
  State& state = GetState();
  state.tokenHandlers.emplace_back(state.nextId, std::move(handler));
  return state.nextId++;
}

uint64_t PushMessageService::SubscribeMessageReceived(MessageHandler handler) {
  State& state = GetState();
  state.messageHandlers.emplace_back(state.nextId, std::move(handler));
  return state.nextId++;
}

void PushMessageService::Unsubscribe(uint64_t subscription) {
  State& state = GetState();
  std::erase_if(state.tokenHandlers, [subscription](const auto& h) { return h.first == subscription; });
  std::erase_if(state.messageHandlers, [subscription](const auto& h) { return h.first == subscription; });
}

void PushMessageService::Deliver(std::function<void()> delivery) {
  if (TaskScheduler* tasks = TaskScheduler::Current()) tasks->Queue().Post(std::move(delivery));
  else delivery();
}

void PushMessageService::RaiseTokenReceived(std::string token) {
  Deliver([token = std::move(token)] {
    // A copy: a handler may subscribe or unsubscribe while it runs.
    const auto handlers = GetState().tokenHandlers;
    // A handler unsubscribed by an earlier one in this loop is still called, since the loop walks
    // the copy.
    for (const auto& [id, handler] : handlers)
      if (handler) handler(token);
  });
}

void PushMessageService::RaiseMessageReceived(PushMessage message) {
  Deliver([message = std::move(message)] {
    const auto handlers = GetState().messageHandlers;
    for (const auto& [id, handler] : handlers)
      if (handler) handler(message);
  });
}

void PushMessageService::IssueToken() {
  State& state = GetState();
  if (state.token.empty()) {
    // Not the engine's generator: a token must not take part in, or depend on, a seeded run.
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < 32; ++i) state.token += "0123456789abcdef"[digit(device)];
  }
  RaiseTokenReceived(state.token);
}

// Numbering restarts at 1 too, so ids handed out before must not be given to Unsubscribe
// afterwards.
void PushMessageService::Reset() { GetState() = State{}; }

}  // namespace ink
