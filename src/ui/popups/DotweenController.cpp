/*
 * Turns the preset target lists into tweens on `owner`. An indexed operation settles its
 * listeners, checks the target and the tween system, then plays one step; except for the
 * RotateLocal without an action, its completion invokes `events`. The parameterless operations
 * chain one step per list entry and invoke no events. When the owner, the entry or the tween
 * system is missing, nothing is played and no completion follows, so callers must not count on
 * their action running.
 */
#include "ui/popups/DotweenController.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"

namespace ink {

namespace {

// Callers ask for this only once they have a target, so a failed call logs one error, not two.
TweenSystem* Tweens() {
  TweenSystem* tweens = TweenSystem::Current();
  if (!tweens) Log::Error("DotweenController: no tween system is running; nothing is animated");
  return tweens;
}

}  // namespace

void DotweenController::VisitRefs(RefVisitor& refs) { refs(owner, _instance, events); }

// Valid indices run from 0 to size - 1, so an empty list fails for every index. The messages name
// Owner(), the object this component sits on, which is there even when `owner` is not.
SceneObject* DotweenController::Target(const std::vector<Vec3>& list, int index, const char* operation) const {
  SceneObject* target = owner.Get();
  if (!target) {
    Log::Error(std::string("DotweenController: '") + Owner().Name() + "' has no owner to " + operation);
    return nullptr;
  }
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    Log::Error(std::string("DotweenController: '") + Owner().Name() + "' has no target " + std::to_string(index) +
               " to " + operation);
    return nullptr;
  }
  return target;
}

SceneObject* DotweenController::SequenceTarget(const std::vector<Vec3>& list, const char* operation) const {
  // An empty list is a sequence of nothing, not a mistake.
  return list.empty() ? nullptr : Target(list, 0, operation);
}

std::function<void()> DotweenController::RunEvents() {
  // The animator may be gone by the time its tween ends (a popup destroyed mid-animation).
  return [self = Ref<DotweenController>(this)] {
    if (DotweenController* c = self.Get()) c->events.Invoke();
  };
}

void DotweenController::Scale(int index, TweenEase ease, std::function<void()> action) {
  // Cleared ahead of the checks, so even a call that finds no target drops the listeners of the
  // call before it.
  events.RemoveAllListeners();
  if (action) events.AddListener(std::move(action));
  SceneObject* target = Target(targetScale, index, "scale");
  TweenSystem* tweens = target ? Tweens() : nullptr;
  if (!tweens) return;
  const Vec3 to = targetScale[static_cast<size_t>(index)];
  // Only x and y of the preset are used; its z has no effect on the scale.
  tweens->Play(TweenStep::Scale(*target, to.XY(), duration).Delay(delay).Ease(ease), RunEvents());
}

void DotweenController::RotateLocal(int index, TweenEase ease, std::function<void()> action) {
  events.RemoveAllListeners();
  if (action) events.AddListener(std::move(action));
  SceneObject* target = Target(targetRotate, index, "rotate");
  TweenSystem* tweens = target ? Tweens() : nullptr;
  if (!tweens) return;
  const Vec3 to = targetRotate[static_cast<size_t>(index)];
  tweens->Play(TweenStep::RotateLocal(*target, to.z, duration).Delay(delay).Ease(ease), RunEvents());
}

// Leaves `events` alone: listeners set earlier are neither removed nor run by this rotation.
void DotweenController::RotateLocal(int index, TweenEase ease) {
  SceneObject* target = Target(targetRotate, index, "rotate");
  TweenSystem* tweens = target ? Tweens() : nullptr;
  if (!tweens) return;
  const Vec3 to = targetRotate[static_cast<size_t>(index)];
  tweens->Play(TweenStep::RotateLocal(*target, to.z, duration).Delay(delay).Ease(ease));
}

// Unlike Scale, does not clear first. Listeners stay until ResetEvents, or a Scale or RotateLocal
// that takes an action, removes them; a caller that wants only its own action has to call
// ResetEvents before this.
void DotweenController::Move(int index, TweenEase ease, std::function<void()> action) {
  if (action) events.AddListener(std::move(action));
  SceneObject* target = Target(targetTrans, index, "move");
  TweenSystem* tweens = target ? Tweens() : nullptr;
  if (!tweens) return;
  const Vec3 to = targetTrans[static_cast<size_t>(index)];
  tweens->Play(TweenStep::Move(*target, to.XY(), duration).Delay(delay).Ease(ease), RunEvents());
}

// The delay applies to every step, not just the first: three entries with a duration of 0.3 and a
// delay of 0.1 take 3 x 0.4 = 1.2 seconds.
void DotweenController::Scale() {
  SceneObject* target = SequenceTarget(targetScale, "scale");
  TweenSystem* tweens = target ? Tweens() : nullptr;
  if (!tweens) return;
  std::vector<TweenStep> steps;
  steps.reserve(targetScale.size());
  for (const Vec3& s : targetScale)
    steps.push_back(TweenStep::Scale(*target, s.XY(), duration).Delay(delay).Ease(easing));
  tweens->PlaySequence(steps);
}

// Turns to world angles while the indexed versions use local ones, so the same entry gives a
// different pose under a rotated parent.
void DotweenController::RotateLocal() {
  SceneObject* target = SequenceTarget(targetRotate, "rotate");
  TweenSystem* tweens = target ? Tweens() : nullptr;
  if (!tweens) return;
  std::vector<TweenStep> steps;
  steps.reserve(targetRotate.size());
  for (const Vec3& r : targetRotate)
    steps.push_back(TweenStep::RotateWorld(*target, r.z, duration).Delay(delay).Ease(easing));
  tweens->PlaySequence(steps);
}

void DotweenController::Move() {
  SceneObject* target = SequenceTarget(targetTrans, "move");
  TweenSystem* tweens = target ? Tweens() : nullptr;
  if (!tweens) return;
  std::vector<TweenStep> steps;
  steps.reserve(targetTrans.size());
  // No delay here, so three entries with a duration of 0.3 take 0.9 seconds whatever `delay`
  // holds.
  for (const Vec3& p : targetTrans) steps.push_back(TweenStep::Move(*target, p.XY(), duration).Ease(easing));
  tweens->PlaySequence(steps);
}

}  // namespace ink
