#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/PushMessage.h"

namespace ink {

// The push-message service: a registration token for this install and messages sent to it, each handed to the
// registered handlers on the main thread at a task point after it was raised, never inside the raising call.
// The debug console raises both kinds by hand. Main thread only.
class PushMessageService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  // Each answers a subscription id (never 0) for Unsubscribe.
  static uint64_t SubscribeTokenReceived(TokenHandler handler);
  static uint64_t SubscribeMessageReceived(MessageHandler handler);
  // A handler removed before a raised event is delivered does not get it.
  static void Unsubscribe(uint64_t subscription);

  static void RaiseTokenReceived(std::string token);
  static void RaiseMessageReceived(PushMessage message);

  // Raises this install's registration token, made once per run: 32 random hexadecimal digits.
  static void IssueToken();

  // Drops every handler and the token.
  static void Reset();

 private:
  struct State;
  static State& GetState();
  // On the main thread at the next task point; at once when no engine runs.
  static void Deliver(std::function<void()> delivery);
};

}  // namespace ink
