/*
 * Draws a test ad as a tree of scene objects under its own canvas: an optional background across
 * the screen, a frame whose button takes the tap, and inside it a card laid out as a strip or a
 * box. The proportions of the rectangle alone choose the layout. The tree is built once, in the
 * constructor; showing and hiding later act on the canvas as a whole.
 */
#include "platform/adsdk/TestAdBoxView.h"

#include <algorithm>
#include <utility>

#include "platform/adsdk/TestAdWidgets.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink {

namespace {
using W = TestAdWidgets;

// Anchored at the top left with y running down, so r.x and r.y are the distances from the parent's
// top left corner.
SceneObject* At(const char* name, SceneObject* parent, UiRect r) {
  SceneObject* o = W::Node(name, parent, {0, 0}, r.Size(), {r.x, r.y});
  return o;
}
}  // namespace

// canvas_ is declared before network_, so its name is composed before the parameter is moved from.
// A width over 2.5 times the height makes a strip: 320 x 50 gives 6.4, 300 x 250 only 1.2.
TestAdBoxView::TestAdBoxView(std::string network, std::string caption, UiRect rect, int order,
                             std::optional<Color> background, std::function<void()> onClick)
    : canvas_("TestAd " + network + (rect.width > rect.height * 2.5f ? " banner" : " box"), order, false),
      network_(std::move(network)),
      rect_(rect) {
  SceneObject* root = canvas_.Root();
  // There is no root without an engine, and the nodes below need one.
  if (!root) return;
  if (background) {
    SceneObject* strip = At("Background", root, {0, rect.y, 0, rect.height});
    auto* layout = strip->GetComponent<RectLayout>();
    layout->anchorMax = {1, 0};  // the whole width, at the ad's height
    layout->sizeDelta = {0, rect.height};
    layout->SetAnchoredPosition({0, rect.y});
    W::Panel(strip, *background, 0);
  }
  SceneObject* frame = At("TestAdView", root, rect);
  auto* body = frame->AddComponent<UiImage>();
  body->color = Color::Clear();  // takes the taps over the whole ad
  auto* button = frame->AddComponent<UiButton>();
  button->minTouchSize = {0, 0};
  button->normalColor = button->highlightedColor = Color::White();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  const bool strip = rect.width > rect.height * 2.5f;
  // A strip 50 high gets an inset of 3, one 20 high the minimum of 2. BuildStrip works out the
  // same value again for the card's height, so the two must change together.
  const float inset = strip ? std::max(2.0f, rect.height * 0.06f) : 0.0f;
  SceneObject* card = W::Fill("Card", frame, inset, inset, inset, inset);
  if (strip)
    BuildStrip(card, caption);
  else
    BuildBox(card, caption);
}

void TestAdBoxView::BuildStrip(SceneObject* card, const std::string& caption) {
  const float h = rect_.height - 2 * std::max(2.0f, rect_.height * 0.06f);
  const Color accent = W::Accent(network_);
  W::Panel(card, Color::White(), h * 0.22f, true)->raycastTarget = false;
  // The advertiser's icon.
  SceneObject* icon = W::Node("Icon", card, {0, 0.5f}, {h * 0.76f, h * 0.76f}, {h * 0.14f, 0});
  W::Panel(icon, accent, h * 0.18f)->raycastTarget = false;
  SceneObject* star = W::Node("Star", icon, {0.5f, 0.5f}, {h * 0.5f, h * 0.5f});
  UiImage* s = W::Panel(star, Color::White(), 0);
  s->shape = UiShape::Star;
  s->raycastTarget = false;
  // Mark and caption; the call to action on the right.
  const float textLeft = h * 1.05f;
  // At 320 x 50, h is 44: 1.9 h would be 83.6, but 24 percent of the width is 76.8, so that wins
  // and the caption is left 175.
  const float ctaWidth = std::min(h * 1.9f, rect_.width * 0.24f);
  // The mark takes 0.1 to 0.44 of the height and the caption 0.48 to 0.92, so the two lines stay
  // apart.
  W::TestMark(card, {0, 0}, {textLeft, h * 0.1f}, h * 0.34f, network_);
  SceneObject* line = W::Node("Caption", card, {0, 1}, {rect_.width - textLeft - ctaWidth - h * 0.5f, h * 0.44f},
                              {textLeft, -h * 0.08f});
  UiText* t = W::Label(line, caption, h * 0.28f, W::kInk, false);
  t->alignment = TextAlign::Left;
  SceneObject* cta = W::Node("TestAdCallToAction", card, {1, 0.5f}, {ctaWidth, h * 0.56f}, {-h * 0.14f, 0});
  W::Panel(cta, accent, h * 0.28f)->raycastTarget = false;
  W::Label(W::Fill("Label", cta), "OPEN", h * 0.26f, Color::White(), true);
}

void TestAdBoxView::BuildBox(SceneObject* card, const std::string& caption) {
  const float w = rect_.width, h = rect_.height;
  const Color accent = W::Accent(network_);
  // The panels here and in the strip are not raycast targets, so taps reach the frame's button.
  W::Panel(card, Color::White(), 14, true)->raycastTarget = false;
  SceneObject* art = W::Picture(card, {0.5f, 0}, {w - 16, h * 0.52f}, {0, 8}, network_);
  W::TestMark(art, {0, 0}, {8, 8}, 20, network_, Color::White());

  // At 250 high the title starts at 137.5, the caption runs from 165 to 190 and the button from
  // 202.5 to 240.
  SceneObject* title = W::Node("Title", card, {0, 0}, {w - 24, h * 0.11f}, {12, h * 0.55f});
  UiText* titleText = W::Label(title, "This is a test ad", h * 0.075f, W::kInk, true);
  titleText->alignment = TextAlign::Left;
  SceneObject* line = W::Node("Caption", card, {0, 0}, {w - 24, h * 0.1f}, {12, h * 0.66f});
  UiText* t = W::Label(line, caption, h * 0.056f, W::kMuted, false);
  t->alignment = TextAlign::Left;
  SceneObject* cta = W::Node("TestAdCallToAction", card, {0.5f, 1}, {w - 24, h * 0.15f}, {0, -10});
  W::Panel(cta, accent, h * 0.075f)->raycastTarget = false;
  W::Label(W::Fill("Label", cta), "LEARN MORE", h * 0.06f, Color::White(), true);
}

}  // namespace ink
