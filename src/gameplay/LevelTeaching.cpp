/*
 * Shows the hand and the tip line when Begin is told of a first attempt, then checks the drawer
 * every frame and hides both once a stroke has begun.
 */
#include "gameplay/LevelTeaching.h"

#include "gameplay/GameDrawController.h"
#include "gameplay/LinesDrawer.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace ink {

void LevelTeaching::Begin(bool firstAttempt) {
  if (SceneObject* h = hand.Get()) h->SetActive(firstAttempt);
  const UiText* tip = tipText.Get();
  tipStarted_ = firstAttempt && tip && !tip->text.empty();
  if (SceneObject* line = tipLine.Get()) line->SetActive(tipStarted_);
}

void LevelTeaching::OnUpdate() {
  if (!HandShown() && !TipShown()) return;
  const GameDrawController* controller = GameDrawController::GetInstance();
  const LinesDrawer* drawer = controller ? controller->linesDrawer.Get() : nullptr;
  // isStartDraw falls back to false when a stroke ends with others still allowed, so a stroke kept
  // in listLine counts as begun too.
  if (!drawer || !(drawer->isStartDraw || !drawer->listLine.empty())) return;
  if (SceneObject* h = hand.Get()) h->SetActive(false);
  if (SceneObject* line = tipLine.Get()) line->SetActive(false);
}

bool LevelTeaching::HandShown() const {
  const SceneObject* h = hand.Get();
  return h && h->ActiveSelf();
}

bool LevelTeaching::TipShown() const {
  const SceneObject* tip = tipLine.Get();
  return tipStarted_ && tip && tip->ActiveSelf();
}

}  // namespace ink
