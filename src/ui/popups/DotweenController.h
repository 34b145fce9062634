#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec3.h"
#include "platform/tween/TweenEase.h"
#include "platform/ui/UiEvent.h"

namespace ink {

// A popup's animator: tweens its panel (`owner`) to preset scales, positions or rotations. Popups open with
// Scale(0, ...) and close with Scale(1, ...), their destroy step riding on the closing tween's listeners.
//
// The indexed operations run `events` when their tween completes, with whatever listeners `events` holds at that
// moment: Scale and RotateLocal with an action replace the listeners, so only the latest action runs, while Move
// keeps the earlier ones, so two quick moves run both actions (on either completion).
//
// Rotations are about the screen's axis: the z of the target vectors, in degrees.
class DotweenController : public Behaviour {
 public:
  UiEvent events;                      // run when an indexed Move, Scale or RotateLocal completes
  Ref<SceneObject> owner;              // the object animated: the popup panel
  Ref<DotweenController> _instance;    // what Instance() answers; nothing sets it
  std::vector<Vec3> targetTrans;       // local positions
  std::vector<Vec3> targetScale;       // local scales; [0] shown, [1] hidden
  std::vector<Vec3> targetRotate;      // Euler angles, degrees
  float duration = 0.3f;               // seconds, every tween
  float delay = 0.0f;                  // seconds before each tween (the parameterless Move has none)
  TweenEase easing = TweenEase::OutBack;  // the three parameterless sequences

  DotweenController() = default;

  DotweenController* Instance() const { return _instance.Get(); }

  // `action` may be empty: Scale and RotateLocal then leave no listener at all.
  void Scale(int index, TweenEase ease, std::function<void()> action);
  void RotateLocal(int index, TweenEase ease, std::function<void()> action);
  void RotateLocal(int index, TweenEase ease);
  void Move(int index, TweenEase ease, std::function<void()> action);

  // Through every entry of the list, in order, starting at once.
  void Scale();
  void RotateLocal();  // as world rotations
  void Move();

  void ResetEvents() { events.RemoveAllListeners(); }

  void VisitRefs(RefVisitor& refs) override;

 private:
  // The owner and the entry, or null (and an error line) when either is missing.
  SceneObject* Target(const std::vector<Vec3>& list, int index, const char* operation) const;
  SceneObject* SequenceTarget(const std::vector<Vec3>& list, const char* operation) const;
  std::function<void()> RunEvents();
};

}  // namespace ink
