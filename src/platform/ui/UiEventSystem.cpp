#include "platform/ui/UiEventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSelectable.h"

namespace ink {

UiEventSystem* UiEventSystem::current_ = nullptr;

namespace {

// Reused by every search; no search calls back into game code while it walks the list.
std::vector<Canvas*> sortedScratch;

UiPointerEvent EventFor(const UiSelectable& control, Vec2 screen) {
  UiPointerEvent event;
  event.screenPosition = screen;
  Affine2 toCanvas;
  const Canvas* canvas = nullptr;
  if (!RectLayout::Resolve(control.Owner(), toCanvas, event.rect, &canvas) || !canvas) return event;
  const float scale = canvas->ScaleFactor();
  const Affine2 toScreen = Affine2{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f} * toCanvas;
  event.localPosition = toScreen.Inverse().Apply(screen);
  return event;
}

}  // namespace

UiEventSystem::UiEventSystem() {
  sortedScratch.reserve(16);
  if (!current_) current_ = this;
}

UiEventSystem::~UiEventSystem() {
  if (current_ == this) current_ = nullptr;
}

void UiEventSystem::SortedCanvases(std::vector<Canvas*>& out) {
  const std::vector<Canvas*>& active = Canvas::ActiveCanvases();
  out.assign(active.begin(), active.end());
  // The drawing order; equal sorting keeps the order of enabling, as the render system does. An insertion sort:
  // stable like std::stable_sort, without the scratch buffer that one allocates on every call.
  auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer : a->orderInLayer < b->orderInLayer;
  };
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

UiHit UiEventSystem::RaycastAll(Vec2 screen) {
  SortedCanvases(sortedScratch);
  for (auto it = sortedScratch.rbegin(); it != sortedScratch.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->IsActiveAndEnabled()) continue;
    const UiHit hit = canvas->Raycast(screen);
    if (hit.Any()) return hit;
  }
  return {};
}

void UiEventSystem::OnInput() {
  pressTaken_ = false;
  releaseTaken_ = false;
  const PointerInput& pointer = Engine::Instance().Pointer();
  const Vec2 position = pointer.Position();
  const bool down = pointer.PressedThisFrame(), up = pointer.ReleasedThisFrame();
  // A pointer at rest hovers what it hovered: the walk over every canvas is for frames in which it moved or
  // changed state (most frames of a level, the countdown's, have neither).
  UiHit hit;
  if (down || up || hoverCheckedAt_ != position) {
    hit = RaycastAll(position);
    hoverCheckedAt_ = position;
    overUi_ = hit.Any();
    hoveredObject_ = hit.object;
    UiSelectable* hover = hit.selectable && hit.selectable->IsInteractableNow() ? hit.selectable : nullptr;
    if (hovered_.Get() != hover) {
      if (UiSelectable* old = hovered_.Get()) old->SetHovered(false);
      if (hover) hover->SetHovered(true);
      hovered_ = hover;
    }
  }

  if (down && up && pointer.Held()) {
    // Released, then pressed again, between two frames: finish the old gesture first.
    ProcessRelease(position, hit);
    hit = RaycastAll(position);  // the click may have changed the screen
    ProcessPress(position, hit);
  } else {
    if (down) ProcessPress(position, hit);
    if (pointer.Held() && !up)
      if (UiSelectable* control = pressed_.Get(); control && control->IsInteractableNow())
        control->OnPointerDrag(EventFor(*control, position));
    if (up) ProcessRelease(position, RaycastAll(position));
  }
  if (backPending_) {
    backPending_ = false;
    ProcessBack();
  }
}

void UiEventSystem::ProcessPress(Vec2 position, const UiHit& hit) {
  pressTaken_ = hit.Any();
  gestureOnUi_ = hit.Any();
  pressed_.Reset();
  UiSelectable* control = hit.selectable;
  if (!control || !control->IsInteractableNow()) return;
  pressed_ = control;
  control->SetHovered(true);  // a finger has no hover before it lands
  hovered_ = control;
  control->OnPointerDown(EventFor(*control, position));
}

void UiEventSystem::ProcessRelease(Vec2 position, const UiHit& hit) {
  (void)position;
  releaseTaken_ = gestureOnUi_;
  gestureOnUi_ = false;
  UiSelectable* control = pressed_.Get();
  pressed_.Reset();
  if (!control) return;
  const bool inside = hit.selectable == control;
  control->OnPointerUp();
  // Last: a click may destroy the control, load a scene or open a popup.
  if (inside && control->IsInteractableNow()) control->OnPointerClick();
}

void UiEventSystem::ProcessBack() {
  SortedCanvases(sortedScratch);
  UiButton* target = nullptr;
  for (auto it = sortedScratch.rbegin(); it != sortedScratch.rend() && !target; ++it) {
    const Canvas* canvas = *it;
    if (!canvas->IsActiveAndEnabled()) continue;
    target = canvas->FindBackButton();
    if (!target && canvas->blocksInputBelow) break;
  }
  if (target) target->Click();
  else if (onBackUnhandled) onBackUnhandled();
}

void UiEventSystem::OnSceneUnloaded() {
  pressed_.Reset();
  hovered_.Reset();
  hoveredObject_.Reset();
  hoverCheckedAt_.reset();
}

}  // namespace ink
