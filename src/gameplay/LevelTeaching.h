#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class SceneObject;
class UiText;

// What a level teaches at its start: the hand that traces where to draw (level 1) and the tip line (a level that
// brings something new). The level controller shows them on a first attempt only. Both stay until the player
// begins a stroke, and then go for the rest of the play: a level often starts under a large banner, and a tip
// that faded by the clock, or went at the press that closed the banner, would never be read. Neither takes a
// press: a stroke drawn through them is drawn as anywhere else.
class LevelTeaching : public Behaviour {
 public:
  Ref<SceneObject> hand;     // absent on levels without one
  Ref<SceneObject> tipLine;  // its panel and text fade together
  Ref<UiText> tipText;

  // Set-up by the level controller: on a first attempt the hand and a tip that has text show; else neither.
  void Begin(bool firstAttempt);
  void OnUpdate() override;

  bool HandShown() const;
  bool TipShown() const;

 private:
  bool tipStarted_ = false;
};

}  // namespace ink
