#pragma once

namespace ink {

class SceneObject;

// The panel whose rectangle sizes the native overlay card (AdsController::adNativePanel). The card's place is not
// the panel's: the controller always puts it centred, its top 140 dp above the bottom edge. The panel is sized so
// that the card fits between that line and the top of the bottom banner, and is narrow enough to stay clear of
// the level's hint button in the bottom-right corner; the panel itself sits where the card lands, so the layout
// shows the space the card takes. It draws nothing.
class NativeAdPanel {
 public:
  static constexpr int kCardTopAboveBottom = 140;  // dp: fixed by the controller's placement
  static constexpr float kWidth = 300.0f;

  // Made under `canvasRoot` (the popup manager's canvas, so that it survives every scene load).
  static SceneObject* Build(SceneObject& canvasRoot);
  // What is left between the card's top line and the full-width bottom banner of this screen.
  static float Height();
};

}  // namespace ink
