/*
 * Builds a crate from flat vector shapes, all hung on one child object named "Art". The border
 * width is worked out first from the box's shorter side; the panel, brace, bolts and top light are
 * then sized from it. Stacking comes from the order numbers, 0 for the frame up to 7 for the bolt
 * glints, so a new shape needs an order that fits between its neighbours.
 */
#include "art/BoxArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtKit.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ShapeRenderer.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr int kLayer = SortingLayers::kProps;
constexpr Color kFrame{0.58f, 0.34f, 0.16f, 1.0f};
constexpr Color kPanel{0.88f, 0.63f, 0.35f, 1.0f};

// The corner radius is capped at half the shorter side, since thin strips may ask for more than
// they can hold.
ShapeRenderer& Rect(SceneObject& o, Vec2 centre, Vec2 size, float corner, Color color, int order) {
  ShapeRenderer* r = ArtKit::AddShape(o, kLayer, order);
  r->SetRoundedRectangle(size, std::min(corner, std::min(size.x, size.y) * 0.5f)).SetColor(color);
  r->offset = centre;
  return *r;
}

}  // namespace

void BoxArt::Build(SceneObject& box, Vec2 size) {
  // Returns before the child is created, so such a box gets no art at all.
  if (size.x <= 0.0f || size.y <= 0.0f) {
    Log::Warning("BoxArt: a box of size " + ArtKit::Key(size) + " (hundredths) has nothing to draw");
    return;
  }
  SceneObject* o = ArtKit::Child(box, "Art");
  // A 1 x 1 box gets 0.14, leaving a 0.72 panel; a 0.4 box is raised from 0.056 to 0.07.
  const float border = std::clamp(std::min(size.x, size.y) * 0.14f, 0.07f, 0.2f);
  const Vec2 inner = size - Vec2{border * 2.0f, border * 2.0f};
  Rect(*o, {}, size, 0.08f, kFrame, 0).SetOutline(ArtKit::kOutline, 0.05f);
  Rect(*o, {}, inner, 0.03f, ArtKit::Shade(kFrame, 0.7f), 1);
  // Planks across the panel.
  const int planks = std::max(2, static_cast<int>(std::lround(inner.y / 0.24f)));
  // Dividing by the rounded count makes the planks fill the panel exactly: 0.72 gives three of
  // 0.24.
  const float plankH = inner.y / float(planks);
  for (int i = 0; i < planks; ++i) {
    const float y = -inner.y * 0.5f + plankH * (float(i) + 0.5f);
    const Color tone = ArtKit::Shade(kPanel, 0.93f + 0.1f * ArtKit::Hash(i, 41));
    // The 0.035 taken off the height leaves dark seams where the backing shows through.
    Rect(*o, {0.0f, y}, {inner.x - 0.02f, plankH - 0.035f}, 0.02f, tone, 2);
    Rect(*o, {0.0f, y + plankH * 0.5f - 0.045f}, {inner.x - 0.08f, 0.025f}, 0.012f, ArtKit::Shade(tone, 1.2f), 3);
  }
  // The brace, corner to corner across the panel.
  const Vec2 h = inner * 0.5f;
  // The 0.4 cap keeps the brace's two ends from meeting along the sides of a low panel.
  const float t = std::min(border * 1.1f, inner.y * 0.4f);
  ShapeRenderer* brace = ArtKit::AddShape(*o, kLayer, 4);
  brace->SetPolygon({{-h.x, -h.y}, {-h.x + t, -h.y}, {h.x, h.y - t}, {h.x, h.y}, {h.x - t, h.y}, {-h.x, -h.y + t}})
      .SetColor(kFrame)
      .SetOutline(ArtKit::Shade(kFrame, 0.55f), 0.03f);
  // Light along the top of the frame, then a bolt in each corner.
  Rect(*o, {0.0f, size.y * 0.5f - border * 0.3f}, {size.x - border * 1.2f, border * 0.22f}, 0.02f,
       ArtKit::Shade(kFrame, 1.3f), 5);
  const Vec2 b = size * 0.5f - Vec2{border * 0.5f, border * 0.5f};
  for (const Vec2 corner : {Vec2{-b.x, -b.y}, Vec2{b.x, -b.y}, Vec2{b.x, b.y}, Vec2{-b.x, b.y}}) {
    ShapeRenderer* bolt = ArtKit::AddShape(*o, kLayer, 6);
    bolt->SetCircle(border * 0.24f).SetColor(Color{0.40f, 0.38f, 0.40f, 1.0f});
    bolt->offset = corner;
    ShapeRenderer* glint = ArtKit::AddShape(*o, kLayer, 7);
    glint->SetCircle(border * 0.09f).SetColor(Color{0.80f, 0.80f, 0.82f, 1.0f});
    // Up and to the left, yet still wholly inside the bolt.
    glint->offset = corner + Vec2{-border * 0.07f, border * 0.07f};
  }
}

}  // namespace ink
