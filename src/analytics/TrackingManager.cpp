#include "analytics/TrackingManager.h"

#include "platform/engine/Engine.h"

namespace ink {

TrackingManager* TrackingManager::Instance() { return instance_.Get(); }

void TrackingManager::OnCreate() {
  if (instance_ && instance_.Get() != this) {
    Engine::Instance().DestroyImmediate(&Owner());
    return;
  }
  instance_ = this;
  Engine::Instance().DontDestroyOnLoad(&Owner());
}

void TrackingManager::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

// The analytics service is not wired in yet; these are the entry points the game already calls.
void TrackingManager::loss_game(int) {}
void TrackingManager::LevelComplete(int) {}
void TrackingManager::ActionBackHome(int) {}
void TrackingManager::ActionShowHint(int) {}
void TrackingManager::ActionPlayAgain(int) {}
void TrackingManager::ActionLogin() {}
void TrackingManager::LevelStart(int) {}
void TrackingManager::LevelStartInPopupLevel(int) {}
void TrackingManager::ActionSkipLevel(int) {}
void TrackingManager::CheckNetwork(bool) {}

}  // namespace ink
