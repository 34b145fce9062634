#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

// The analytics gateway. Events are accepted here by their names; they are sent once the analytics service is
// in place.
class TrackingManager : public Behaviour {
 public:
  static TrackingManager* Instance();

  void OnCreate() override;
  void OnDestroy() override;

  void loss_game(int level);
  void LevelComplete(int level);
  void ActionBackHome(int level);
  void ActionShowHint(int level);
  void ActionPlayAgain(int level);
  void ActionLogin();
  void LevelStart(int level);
  void LevelStartInPopupLevel(int level);
  void ActionSkipLevel(int level);
  void CheckNetwork(bool isNetwork);

 private:
  static inline Ref<TrackingManager> instance_;
};

}  // namespace ink
