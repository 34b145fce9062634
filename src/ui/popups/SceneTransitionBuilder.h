#pragma once

namespace ink {

class SceneController;
class Transform;

// Makes the scene controller with its transition overlay: a canvas above the popups holding one full-screen
// image, hidden until "End" fades it in to opaque; "Start" fades it out and hides it again. While it shows, it
// takes every press.
class SceneTransitionBuilder {
 public:
  // Above every other canvas.
  static constexpr int kCanvasOrder = 100;
  // Each fade; the controller waits 1 s after "End", so the screen is covered by the time the load begins.
  static constexpr float kFadeSeconds = 0.45f;

  static SceneController* Build(Transform& parent);
};

}  // namespace ink
