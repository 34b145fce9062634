#pragma once

#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Graphic.h"
#include "platform/ui/CanvasRenderMode.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShapeStore.h"

namespace ink {

class SceneObject;
class UiButton;
class UiGraphic;

// The root of a piece of user interface. It is one Graphic in the world's drawing order and draws its whole
// subtree itself, in hierarchy order: an object's graphics (in component order), then its children in order.
// Inactive objects and disabled graphics are skipped; an object carrying its own canvas starts a separate root
// and is left to that canvas.
//
// Units: the canvas is laid out in canvas units, the reference resolution scaled to fit the screen (the play
// area is 540 x 960, so by default one unit is one play-area pixel). The root rectangle is the whole screen,
// (0, 0) at the top left, y downwards. The canvas object's own Transform is not used.
class Canvas final : public Graphic {
 public:
  // Above the world's layers: world graphics keep to layers below this.
  static constexpr int kUiSortingLayer = 100;

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<SceneObject> worldCamera;  // the scene's camera object, for ScreenSpaceCamera; nothing is read from it yet
  Vec2 referenceResolution{540.0f, 960.0f};
  float matchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height, between: a geometric blend
  // Pointer presses over this canvas never reach canvases drawn below it (nor the world), hit or not.
  bool blocksInputBelow = false;

  Canvas() { sortingLayer = kUiSortingLayer; }
  Canvas(const Canvas& other);

  // The screen size in play-area pixels: the renderer's, else the engine's configured screen, else the
  // reference resolution.
  static Vec2 ScreenSize();
  float ScaleFactor() const;  // screen pixels per canvas unit
  UiRect RootRect() const;    // in canvas units
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

  void Draw(Renderer& renderer) override;
  bool DrawsThroughBatch() const override { return true; }

  // The top-most element of this canvas under `screen` (last drawn first) that takes the pointer: an enabled
  // UiGraphic with raycastTarget, or an enabled selectable (its touch area may be larger than its rectangle).
  UiHit Raycast(Vec2 screen) const;
  // The last drawn active, enabled, interactable button with `respondsToBack`, or null.
  UiButton* FindBackButton() const;

  // Canvases enabled in a live scene, in the order they were enabled.
  static const std::vector<Canvas*>& ActiveCanvases() { return active_; }

  // Sets aside the room its images' triangles are kept in, once its tree is built.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& refs) override;

 private:
  static std::vector<Canvas*> active_;

  UiMesh mesh_;
  UiShapeStore shapes_;
  std::vector<Vec2> localPath_;
  std::vector<Vec2> screenPath_;
};

}  // namespace ink
