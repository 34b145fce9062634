/*
 * Checks how anchors, pivot, size and position, together with the transforms above an object, come
 * out as a rectangle in canvas units with y growing downwards. The tests build a small tree under
 * a canvas, set layout or Transform values, and compare CanvasBounds with hand-worked numbers.
 * None of them steps a frame, so the bounds have to follow the current values at once.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectLayout.h"
#include "UiFixture.h"

namespace ink::test {
namespace {

using RectLayoutMaths = UiFixture;

// The tolerance absorbs float rounding from scaling and rotation, and the label tells looped cases
// apart in a failure.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

TEST_F(RectLayoutMaths, AnchorsPivotSizeAndPositionInAParent) {
  struct Case {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    UiRect expected;  // in canvas units; the parent is (40, 60, 200, 100)
  };
  // The position is added to the anchor point, then pivot times size is taken off: the
  // bottom-right case is (240, 160) + (-10, -5) - (50, 20) = (180, 135). Split anchors add
  // sizeDelta to their span, so -20 leaves 180 of 200. A negative width, 200 - 300, becomes 0
  // before the pivot applies, which leaves x at 140.
  const Case cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {0, 0}, {115, 100, 50, 20}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 20}, {10, 5}, {50, 65, 50, 20}},
      {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 20}, {-10, -5}, {180, 135, 50, 20}},
      {"pivot off the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {50, 20}, {0, 0}, {140, 90, 50, 20}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {50, 65, 180, 90}},
      {"stretched across, moved down", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 30}, {0, 10}, {40, 105, 200, 30}},
      {"shrunk past nothing", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-300, 0}, {0, 0}, {140, 60, 0, 100}},
  };
  Canvas* canvas = MakeCanvas("canvas");
  SceneObject* parent = Box("parent", canvas->transform(), {40, 60, 200, 100});
  for (const Case& c : cases) {
    SceneObject* child = Create(c.label, &parent->transform());
    auto* layout = child->AddComponent<RectLayout>();
    layout->SetAnchors(c.anchorMin, c.anchorMax);
    layout->pivot = c.pivot;
    layout->sizeDelta = c.sizeDelta;
    layout->SetAnchoredPosition(c.position);
    ExpectRect(layout->CanvasBounds(), c.expected, c.label);
  }
  // Without a RectLayout an object fills its parent.
  SceneObject* plain = Create("plain", &parent->transform());
  SceneObject* inner = Box("inner", plain->transform(), {0, 0, 200, 100});
  ExpectRect(inner->GetComponent<RectLayout>()->CanvasBounds(), {40, 60, 200, 100}, "plain group");
}

TEST_F(RectLayoutMaths, StretchKeepsItsMarginsForAnyPivot) {
  Canvas* canvas = MakeCanvas("canvas");
  SceneObject* parent = Box("parent", canvas->transform(), {0, 0, 200, 100});
  for (Vec2 pivot : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{0, 1}, Vec2{1, 0.25f}}) {
    auto* layout = Create("child", &parent->transform())->AddComponent<RectLayout>();
    layout->pivot = pivot;
    // The margins run left, top, right, bottom: 200 - 10 - 30 = 160 wide and 100 - 20 - 40 = 40
    // high.
    layout->Stretch(10, 20, 30, 40);
    ExpectRect(layout->CanvasBounds(), {10, 20, 160, 40}, "pivot " + std::to_string(pivot.x) + "," + std::to_string(pivot.y));
  }
}

TEST_F(RectLayoutMaths, ScaleAppliesAboutThePivotToTheWholeSubtree) {
  Canvas* canvas = MakeCanvas("canvas");
  SceneObject* panel = Create("panel", &canvas->transform());
  auto* panelLayout = panel->AddComponent<RectLayout>();  // centred on the canvas (270, 480)
  panelLayout->sizeDelta = {200, 100};
  SceneObject* corner = Box("corner", panel->transform(), {0, 0, 20, 20});
  SceneObject* right = Box("right", panel->transform(), {180, 40, 20, 20});

  panel->transform().SetLocalScale({0.5f, 0.5f});
  // Halving about the centre turns x 170..370 into 220..320. Child offsets shrink too: 180 becomes
  // 90, so the right child starts at 220 + 90 = 310.
  ExpectRect(panelLayout->CanvasBounds(), {220, 455, 100, 50}, "panel");
  ExpectRect(corner->GetComponent<RectLayout>()->CanvasBounds(), {220, 455, 10, 10}, "top-left child");
  ExpectRect(right->GetComponent<RectLayout>()->CanvasBounds(), {310, 475, 10, 10}, "right child");

  // A child's own scale is about its own pivot, inside its parent's.
  right->GetComponent<RectLayout>()->pivot = {1, 1};
  // This is the box's old bottom-right corner, so moving the pivot here leaves the rectangle in
  // place. On the canvas it is (320, 485); the child's 2 cancels the panel's 0.5, giving 20 x 20
  // ending there.
  right->GetComponent<RectLayout>()->SetAnchoredPosition({200, 60});
  right->transform().SetLocalScale({2, 2});
  ExpectRect(right->GetComponent<RectLayout>()->CanvasBounds(), {300, 465, 20, 20}, "scaled child");
}

TEST_F(RectLayoutMaths, RotationTurnsCounterClockwiseOnScreen) {
  Canvas* canvas = MakeCanvas("canvas");
  SceneObject* bar = Create("bar", &canvas->transform());
  bar->AddComponent<RectLayout>()->sizeDelta = {100, 20};
  bar->transform().SetLocalRotation(90.0f);
  Affine2 toCanvas;
  UiRect rect;
  // The outputs are used below, so a failure must stop the test. The rectangle is in the bar's own
  // space around its pivot: the right edge, x = 50, turns to y = 480 - 50 = 430.
  ASSERT_TRUE(RectLayout::Resolve(*bar, toCanvas, rect));
  const Vec2 rightEnd = toCanvas.Apply({rect.Right(), 0});
  EXPECT_NEAR(rightEnd.x, 270.0f, 1e-3f);
  EXPECT_NEAR(rightEnd.y, 430.0f, 1e-3f);  // up the screen
  ExpectRect(bar->GetComponent<RectLayout>()->CanvasBounds(), {260, 430, 20, 100}, "turned bar");
}

// The ink bar's star marks: a bar 150 units wide centred on 0, a mark at x = max * 150 / budget - 75 sits at the
// fraction max / budget of the bar.
TEST_F(RectLayoutMaths, LocalPositionPlacesAMarkAlongACentredBar) {
  Canvas* canvas = MakeCanvas("canvas");
  SceneObject* bar = Create("bar", &canvas->transform());
  bar->AddComponent<RectLayout>()->sizeDelta = {150, 10};  // spans x 195..345
  bar->transform().SetLocalScale({2, 1});                  // drawn twice as wide: 120..420
  struct Case {
    int max, budget;
    float fraction;
  };
  for (const Case& c : {Case{20, 100, 0.2f}, Case{50, 100, 0.5f}, Case{1, 3, 1.0f / 3.0f}}) {
    SceneObject* mark = Create("mark", &bar->transform());
    mark->AddComponent<RectLayout>()->sizeDelta = {2, 10};
    // The offset counts from the bar's centre and takes on its scale: 20 of 100 gives 30 - 75 =
    // -45, doubled to -90, so the mark is at 270 - 90 = 180.
    mark->transform().SetLocalPosition({static_cast<float>(c.max * 150) / static_cast<float>(c.budget) - 75.0f, 0});
    EXPECT_NEAR(mark->GetComponent<RectLayout>()->CanvasBounds().Center().x, 120.0f + 300.0f * c.fraction, 1e-3f)
        << c.max << "/" << c.budget;
  }
}

TEST_F(RectLayoutMaths, NothingResolvesOutsideACanvas) {
  SceneObject* loose = Create("loose");
  auto* layout = loose->AddComponent<RectLayout>();
  Affine2 toCanvas;
  UiRect rect;
  EXPECT_FALSE(RectLayout::Resolve(*loose, toCanvas, rect));
  EXPECT_EQ(layout->CanvasBounds(), UiRect{});
}

}  // namespace
}  // namespace ink::test
