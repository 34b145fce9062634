#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/services/PushMessage.h"

namespace ink {

// Prepares the platform services and listens to the push-message service; it only logs what it receives.
class FBS : public Behaviour {
 public:
  FBS() = default;
  // Subscriptions belong to the live behaviour, never to a copy.
  FBS(const FBS& other) : Behaviour(other) {}

  void OnStart() override;
  void OnDestroy() override;

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const PushMessage& e);

 private:
  static Task<> CheckDependencies();

  uint64_t tokenSubscription_ = 0;
  uint64_t messageSubscription_ = 0;
};

}  // namespace ink
