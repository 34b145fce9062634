#include "gameplay/LevelTeaching.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink {

void LevelTeaching::Begin(bool firstAttempt) {
  if (SceneObject* h = hand.Get()) h->SetActive(firstAttempt);
  const UiText* tip = tipText.Get();
  tipStarted_ = firstAttempt && tip && !tip->text.empty();
  tipAge_ = 0.0f;
  if (UiImage* panel = tipPanel.Get()) tipPanelAlpha_ = panel->color.a;
  if (UiText* text = tipText.Get()) tipTextAlpha_ = text->color.a;
  if (SceneObject* line = tipLine.Get()) line->SetActive(tipStarted_);
}

void LevelTeaching::OnUpdate() {
  if (!HandShown() && !TipShown()) return;
  if (Input::GetPointerDown()) {
    // Gone at once and for this play: the player has found the screen.
    if (SceneObject* h = hand.Get()) h->SetActive(false);
    if (SceneObject* tip = tipLine.Get()) tip->SetActive(false);
    return;
  }
  if (!TipShown()) return;
  tipAge_ += Time::DeltaTime();
  const float fade = std::clamp((tipAge_ - kTipSeconds) / kTipFadeSeconds, 0.0f, 1.0f);
  SetTipAlpha(1.0f - fade);
  if (fade >= 1.0f) {
    if (SceneObject* tip = tipLine.Get()) tip->SetActive(false);
  }
}

bool LevelTeaching::HandShown() const {
  const SceneObject* h = hand.Get();
  return h && h->ActiveSelf();
}

bool LevelTeaching::TipShown() const {
  const SceneObject* tip = tipLine.Get();
  return tipStarted_ && tip && tip->ActiveSelf();
}

void LevelTeaching::SetTipAlpha(float alpha) {
  if (UiImage* panel = tipPanel.Get()) panel->color.a = tipPanelAlpha_ * alpha;
  if (UiText* text = tipText.Get()) text->color.a = tipTextAlpha_ * alpha;
}

}  // namespace ink
