/*
 * Turns anchors, pivot, size and Transform into a rectangle and a matrix, worked out on demand
 * with nothing cached. Resolve climbs the parents to the nearest canvas, then calls Place at each
 * level on the way back, handing each rectangle down to the child and multiplying the matrices.
 * LocalRect and CanvasBounds go through Resolve, so they reflect an ancestor's change at once.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ink {

RectLayout::Placement RectLayout::Place(const RectLayout* layout, const Transform& transform, const UiRect& parentRect) {
  const Vec2 aMin = layout ? layout->anchorMin : Vec2{0.0f, 0.0f};
  const Vec2 aMax = layout ? layout->anchorMax : Vec2{1.0f, 1.0f};
  const Vec2 pivot = layout ? layout->pivot : Vec2{0.5f, 0.5f};
  const Vec2 delta = layout ? layout->sizeDelta : Vec2{0.0f, 0.0f};

  const Vec2 boxMin{parentRect.x + aMin.x * parentRect.width, parentRect.y + aMin.y * parentRect.height};
  const Vec2 boxMax{parentRect.x + aMax.x * parentRect.width, parentRect.y + aMax.y * parentRect.height};
  const Vec2 span = boxMax - boxMin;
  // A negative size would turn the element inside out; it is simply empty.
  const Vec2 size{std::max(0.0f, span.x + delta.x), std::max(0.0f, span.y + delta.y)};
  // With anchors (0, 0)-(1, 0), a centred pivot and parent rectangle {-100, -50, 200, 100}, the
  // span is (200, 0) and the reference is (0, -50), the middle of the top edge.
  const Vec2 reference{boxMin.x + span.x * pivot.x, boxMin.y + span.y * pivot.y};
  const Vec2 pivotInParent = reference + transform.LocalPosition();

  Placement placement;
  // Screen y points down, so a counter-clockwise turn on screen is a negative angle in these coordinates.
  placement.toParent = Affine2::FromTRS(pivotInParent, -transform.LocalRotation(), transform.LocalScale());
  placement.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return placement;
}

bool RectLayout::Resolve(const SceneObject& object, Affine2& toCanvas, UiRect& rect, const Canvas** canvas) {
  // The object's own canvas ends the climb, so a nested canvas ignores everything above it.
  if (const Canvas* own = object.GetComponent<Canvas>()) {
    toCanvas = Affine2{};
    rect = own->RootRect();
    if (canvas) *canvas = own;
    return true;
  }
  const Transform* parent = object.transform().Parent();
  if (!parent) return false;
  Affine2 parentToCanvas;
  UiRect parentRect;
  if (!Resolve(parent->Owner(), parentToCanvas, parentRect, canvas)) return false;
  const Placement placement = Place(object.GetComponent<RectLayout>(), object.transform(), parentRect);
  // The right-hand map applies first: own frame to parent, then parent to canvas.
  toCanvas = parentToCanvas * placement.toParent;
  rect = placement.rect;
  return true;
}

Vec2 RectLayout::AnchoredPosition() const { return transform().LocalPosition(); }

void RectLayout::SetAnchoredPosition(Vec2 position) { transform().SetLocalPosition(position); }

void RectLayout::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  // Margins left 10 and right 30 give a width delta of -40. In a 200 wide parent with pivot 0.5, x
  // is 10 - 20 = -10, so the pivot lands at 90 and the 160 wide box spans 10 to 170.
  sizeDelta = {-(left + right), -(top + bottom)};
  // The reference point of a stretched box moves with the pivot; undo that so the margins hold for any pivot.
  SetAnchoredPosition({left - pivot.x * (left + right), top - pivot.y * (top + bottom)});
}

UiRect RectLayout::LocalRect() const {
  Affine2 toCanvas;
  UiRect rect;
  return Resolve(Owner(), toCanvas, rect) ? rect : UiRect{};
}

UiRect RectLayout::CanvasBounds() const {
  Affine2 toCanvas;
  UiRect rect;
  if (!Resolve(Owner(), toCanvas, rect)) return {};
  // All four corners are needed: two opposite corners of a square turned 45 degrees would give
  // zero width or height.
  const Vec2 corners[4] = {toCanvas.Apply({rect.x, rect.y}), toCanvas.Apply({rect.Right(), rect.y}),
                           toCanvas.Apply({rect.Right(), rect.Bottom()}), toCanvas.Apply({rect.x, rect.Bottom()})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace ink
