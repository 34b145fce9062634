#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiHit.h"

namespace ink {

class Canvas;
class SceneObject;
class UiSelectable;

// Hands the primary pointer to the user interface, once per frame in the input phase (before any behaviour's
// OnUpdate), so game code that reads the pointer can ask whether the UI took it: a stroke must not start on a
// button.
//
// Canvases are hit top-most first: the highest sorting layer and order (the last enabled among equals), and
// within a canvas the last drawn element first. A canvas with `blocksInputBelow` stops the search whether or not
// one of its elements was hit. The control under a press gets OnPointerDown, drags while the pointer is held, and
// OnPointerUp on release; the release is a click when it happens over that same control and the control is still
// interactable. Click listeners run inside this system's OnInput.
class UiEventSystem : public EngineSystem {
 public:
  UiEventSystem();
  ~UiEventSystem() override;
  UiEventSystem(const UiEventSystem&) = delete;
  UiEventSystem& operator=(const UiEventSystem&) = delete;

  // The first one made; null when there is none.
  static UiEventSystem* Current() { return current_; }

  // The pointer, where it is this frame, is over an element that takes it (or a blocking canvas).
  bool IsPointerOverUi() const { return overUi_; }
  // The pointer went down this frame on the UI.
  bool PressTakenThisFrame() const { return pressTaken_; }
  // The press being held (or released this frame) began on the UI, so its moves and release are not the world's.
  bool GestureOwnedByUi() const { return gestureOnUi_ || releaseTaken_; }
  Ref<SceneObject> HoveredObject() const { return hoveredObject_; }
  Ref<UiSelectable> PressedControl() const { return pressed_; }

  // The top-most hit under a screen point over every active canvas, as the pointer would find it.
  static UiHit RaycastAll(Vec2 screen);

  // The back key (Escape on the desktop): at the next input phase the top-most back button is clicked (see
  // UiButton::respondsToBack); a canvas that blocks input below also hides the back buttons below it. When no
  // button takes it, `onBackUnhandled` runs (leaving the app from the home screen, say).
  void RequestBack() { backPending_ = true; }
  std::function<void()> onBackUnhandled;

  void OnInput() override;
  void OnSceneUnloaded() override;

 private:
  void ProcessPress(Vec2 position, const UiHit& hit);
  void ProcessRelease(Vec2 position, const UiHit& hit);
  void ProcessBack();
  static void SortedCanvases(std::vector<Canvas*>& out);

  static UiEventSystem* current_;
  bool overUi_ = false;
  bool pressTaken_ = false;
  bool gestureOnUi_ = false;
  bool releaseTaken_ = false;
  bool backPending_ = false;
  Ref<SceneObject> hoveredObject_;
  std::optional<Vec2> hoverCheckedAt_;  // where the pointer was when the hover state was last worked out
  Ref<UiSelectable> hovered_;
  Ref<UiSelectable> pressed_;
};

}  // namespace ink
