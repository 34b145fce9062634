#include "analytics/FBS.h"

#include "analytics/TrackingManager.h"
#include "platform/engine/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PushMessageService.h"

namespace ink {

void FBS::OnStart() {
  CheckDependencies();
  Ref<FBS> self = this;
  tokenSubscription_ = PushMessageService::SubscribeTokenReceived([self](const std::string& token) {
    if (FBS* fbs = self.Get()) fbs->OnTokenReceived(token);
  });
  messageSubscription_ = PushMessageService::SubscribeMessageReceived([self](const PushMessage& message) {
    if (FBS* fbs = self.Get()) fbs->OnMessageReceived(message);
  });
}

void FBS::OnDestroy() {
  PushMessageService::Unsubscribe(tokenSubscription_);
  PushMessageService::Unsubscribe(messageSubscription_);
  tokenSubscription_ = messageSubscription_ = 0;
}

// Touches only the platform services and the log, so it does not care where it resumes. Tried once.
Task<> FBS::CheckDependencies() {
  const DependencyStatus status = co_await PlatformServices::CheckAndFixDependencies();
  if (status == DependencyStatus::Available) PlatformServices::CreateDefaultInstance();
  else Log::Error(TrackingManager::UnresolvedDependenciesLine(status));
}

// The token is this install's address for messages: it is never written to the log.
void FBS::OnTokenReceived(const std::string&) { Log::Info("Received a registration token"); }

void FBS::OnMessageReceived(const PushMessage& e) { Log::Info("Received a new message from: " + e.from); }

}  // namespace ink
