#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"
#include "platform/tween/TweenEase.h"

namespace ink {

// One tween of a scene object's Transform, from wherever the value is when the tween begins (after its delay) to
// `to`. UI objects scale and rotate about their RectLayout pivot, and their local position is the anchored
// position, so the same steps animate popups and world objects alike.
//
//   tweens.Play(TweenStep::Scale(*panel, {1, 1}, 0.35f).Ease(TweenEase::OutBack).Delay(0.1f), onShown);
struct TweenStep {
  enum class Property {
    LocalPosition,
    LocalScale,
    LocalRotation,  // degrees
    WorldRotation,  // degrees
  };

  Ref<SceneObject> target;
  Property property = Property::LocalScale;
  Vec2 to{};                 // rotations use to.x
  float duration = 0.0f;     // seconds of game time
  float delay = 0.0f;        // seconds before the step begins
  TweenEase ease = TweenEase::OutQuad;
  bool shortestWay = true;   // rotations: turn at most half a turn, whichever way is shorter

  static TweenStep Scale(SceneObject& target, Vec2 localScale, float duration) {
    return {&target, Property::LocalScale, localScale, duration};
  }
  static TweenStep Move(SceneObject& target, Vec2 localPosition, float duration) {
    return {&target, Property::LocalPosition, localPosition, duration};
  }
  static TweenStep RotateLocal(SceneObject& target, float degrees, float duration) {
    return {&target, Property::LocalRotation, {degrees, 0.0f}, duration};
  }
  static TweenStep RotateWorld(SceneObject& target, float degrees, float duration) {
    return {&target, Property::WorldRotation, {degrees, 0.0f}, duration};
  }

  TweenStep& Ease(TweenEase e) {
    ease = e;
    return *this;
  }
  TweenStep& Delay(float seconds) {
    delay = seconds;
    return *this;
  }
  TweenStep& ShortestWay(bool shortest) {
    shortestWay = shortest;
    return *this;
  }
};

}  // namespace ink
