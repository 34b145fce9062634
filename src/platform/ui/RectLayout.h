#pragma once

#include "platform/engine/Affine2.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiRect.h"

namespace ink {

class Canvas;
class SceneObject;
class Transform;

// Where a UI element sits inside its parent's rectangle, in canvas units with y downwards.
//
// Anchors and the pivot are fractions of a rectangle measured from its top-left corner: (0, 0) is the top left,
// (1, 1) the bottom right. The anchors pick a box inside the parent's rectangle; the element is that box grown by
// `sizeDelta` (so with both anchors at one point, `sizeDelta` is simply the size, and with anchors (0, 0)-(1, 1)
// and a zero `sizeDelta` the element fills its parent).
//
// How the object's Transform takes part:
//   - local position is the anchored position: the offset of the element's pivot from its anchor reference point
//     (the point of the anchor box at the pivot's fractions; the anchor point itself when both anchors meet).
//     With centred anchors, local position (x, 0) puts the pivot x units right of the parent's centre.
//   - local scale and local rotation (degrees, counter-clockwise on screen) apply about the pivot, and to the
//     whole subtree: children scale with their parent around the parent's pivot.
// Each element has its own frame with the origin at its pivot; its rectangle in that frame is
// (-pivot * size, size). Transform's world position is not a screen position for UI objects; use Resolve.
//
// An object under a canvas without a RectLayout fills its parent (anchors 0-1, centred pivot), which makes plain
// grouping objects free; its Transform still moves, scales and rotates it.
class RectLayout final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // The element's rectangle in its own frame and the map from that frame to its parent's frame.
  struct Placement {
    Affine2 toParent;
    UiRect rect;
  };
  // `layout` may be null for an object without one. `parentRect` is the parent's rectangle in its own frame.
  static Placement Place(const RectLayout* layout, const Transform& transform, const UiRect& parentRect);

  // The chain from the nearest canvas down to `object`: the map from the object's frame to canvas units and its
  // rectangle in its own frame. False (and nothing written) when no canvas is above the object.
  static bool Resolve(const SceneObject& object, Affine2& toCanvas, UiRect& rect, const Canvas** canvas = nullptr);

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent less the given margins, whatever the pivot.
  void Stretch(float left, float top, float right, float bottom);

  // The element's rectangle in its own frame (origin at the pivot), as last laid out from its parents.
  UiRect LocalRect() const;
  // The smallest canvas-unit rectangle holding the element as drawn (scale and rotation included).
  UiRect CanvasBounds() const;
};

}  // namespace ink
