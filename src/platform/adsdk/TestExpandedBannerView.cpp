/*
 * Draws a large ad panel against the top or bottom edge of the screen, with a dimming layer behind
 * it. The constructor builds everything and hands the two callbacks to the call-to-action and
 * collapse buttons; afterwards only visibility can change. Neither button hides the view itself,
 * so collapsing is up to the owner of onCollapse.
 */
#include "platform/adsdk/TestExpandedBannerView.h"

#include <utility>

#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/adsdk/TestAdWidgets.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink {

namespace {
using W = TestAdWidgets;
}

TestExpandedBannerView::TestExpandedBannerView(const std::string& network, bool atBottom, std::function<void()> onClick,
                                               std::function<void()> onCollapse)
    : canvas_("TestAd " + network + " expanded banner", TestAdCanvas::kExpandedBannerOrder, true) {
  SceneObject* root = canvas_.Root();
  if (!root) return;
  const Vec2 screen = AdScreenMetrics::SizeInPixels();
  const Color accent = W::Accent(network);
  // The game stays in view, dimmed, above the ad.
  W::Panel(W::Fill("Dim", root), {0.02f, 0.04f, 0.1f, 0.45f}, 0);
  const float height = screen.y * 0.78f;
  // Node uses the anchor as the pivot too, so 1 makes the panel grow up from the bottom edge and 0
  // makes it grow down from the top.
  const float edge = atBottom ? 1.0f : 0.0f;
  SceneObject* panel = W::Node("TestAdExpanded", root, {0.5f, edge}, {screen.x, height});
  UiImage* panelImage = W::Panel(panel, Color::White(), 0, true);
  // The shadow falls towards the uncovered part of the screen, since the other side lies against
  // the edge.
  panelImage->shadowOffset = {0, atBottom ? -6.0f : 6.0f};
  panelImage->shadowSoftness = 22;

  W::Picture(panel, {0.5f, 0}, {screen.x - 48, height * 0.5f}, {0, 64}, network);
  W::TestMark(panel, {0, 0}, {24, 16}, 32, network);

  // Placed from the picture's end: with a height of 780 the picture covers 64 to 454, the title
  // starts at 472 and the body at 526.
  W::Label(W::Node("Title", panel, {0.5f, 0}, {screen.x - 60, 50}, {0, 64 + height * 0.5f + 18}),
           "Collapsible banner test ad", 32, W::kInk, true);
  UiText* body = W::Label(W::Node("Body", panel, {0.5f, 0}, {screen.x - 80, 70}, {0, 64 + height * 0.5f + 72}),
                          "It opens large. Collapse it and it stays on as a banner.", 22, W::kMuted);
  body->verticalAlignment = UiVerticalAlign::Top;
  body->wrap = true;
  SceneObject* cta = W::Node("TestAdCallToAction", panel, {0.5f, 1}, {400, 78}, {0, -36});
  W::Button(cta, accent, 39, "LEARN MORE", 28, Color::White(), std::move(onClick));

  // The collapse button sits on the panel's inner edge, where a player looks for it.
  SceneObject* collapse = W::Node("TestAdCollapseButton", panel, {1, 0}, {64, 64}, {-20, 10});
  UiImage* disc = W::Panel(collapse, {1, 1, 1, 0.98f}, 0);
  disc->shape = UiShape::Ellipse;
  disc->outlineWidth = 3;
  disc->outlineColor = {0.85f, 0.87f, 0.92f, 1};
  auto* button = collapse->AddComponent<UiButton>();
  button->respondsToBack = true;
  // An empty std::function throws when called, so it is not registered.
  if (onCollapse) button->onClick.AddListener(std::move(onCollapse));
  SceneObject* chevron = W::Node("Chevron", collapse, {0.5f, 0.5f}, {26, 26});
  UiImage* arrow = W::Panel(chevron, W::kInk, 0);
  arrow->shape = UiShape::Triangle;
  // Keeps the arrow from taking presses meant for the button beneath it.
  arrow->raycastTarget = false;
  chevron->transform().SetLocalRotation(atBottom ? -90.0f : 90.0f);  // pointing to where the ad folds away
}

}  // namespace ink
