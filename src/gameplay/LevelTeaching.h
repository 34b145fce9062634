#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class SceneObject;
class UiImage;
class UiText;

// What a level teaches at its start: the hand that traces where to draw (level 1) and the tip line (a level that
// brings something new). The level controller shows them on a first attempt only. The first press sends both
// away for the rest of the play; the tip also fades by itself after a few seconds. Neither takes a press: a
// stroke drawn through them is drawn as anywhere else.
class LevelTeaching : public Behaviour {
 public:
  static constexpr float kTipSeconds = 4.0f;      // the tip stays this long at full strength
  static constexpr float kTipFadeSeconds = 0.6f;  // and fades over this

  Ref<SceneObject> hand;     // absent on levels without one
  Ref<SceneObject> tipLine;  // its panel and text fade together
  Ref<UiImage> tipPanel;
  Ref<UiText> tipText;

  // Set-up by the level controller: on a first attempt the hand and a tip that has text show; else neither.
  void Begin(bool firstAttempt);
  void OnUpdate() override;

  bool HandShown() const;
  bool TipShown() const;

 private:
  void SetTipAlpha(float alpha);

  bool tipStarted_ = false;
  float tipAge_ = 0.0f;
  float tipPanelAlpha_ = 1.0f;
  float tipTextAlpha_ = 1.0f;
};

}  // namespace ink
