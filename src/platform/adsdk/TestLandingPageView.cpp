/*
 * Lays out a pretend browser page with an address bar, a picture, some text and two ways back.
 * Everything is built in the constructor, and both the cross and the large button report through
 * the same onClose. The view does not close itself; the owner does that in the callback.
 */
#include "platform/adsdk/TestLandingPageView.h"

#include <utility>

#include "platform/adsdk/TestAdWidgets.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink {

namespace {
using W = TestAdWidgets;
}

TestLandingPageView::TestLandingPageView(const std::string& network, std::function<void()> onClose)
    : canvas_("TestAd " + network + " landing page", TestAdCanvas::kLandingPageOrder, true) {
  SceneObject* root = canvas_.Root();
  if (!root) return;
  const Color accent = W::Accent(network);
  W::Panel(W::Fill("Page", root), {0.96f, 0.97f, 0.99f, 1}, 0);
  // An address bar, as a browser would show.
  SceneObject* bar = W::Node("AddressBar", root, {0.5f, 0}, {540, 96});
  W::Panel(bar, Color::White(), 0, true);
  SceneObject* field = W::Node("Address", bar, {0, 0.5f}, {400, 56}, {24, 0});
  W::Panel(field, {0.92f, 0.93f, 0.96f, 1}, 28)->raycastTarget = false;
  UiText* address = W::Label(W::Fill("Text", field, 22, 0, 10, 0), "advertiser.test / test-ad", 22, W::kMuted);
  address->alignment = TextAlign::Left;
  // Passed as a copy, because the button at the bottom still needs the callback and takes it by
  // move as its last use.
  W::CloseButton(bar, {1, 0.5f}, {-24, 0}, 60, onClose);

  SceneObject* hero = W::Picture(root, {0.5f, 0}, {492, 300}, {0, 130}, network);
  // A child of the picture, so its offset counts from the picture's corner and it moves along with
  // it.
  W::TestMark(hero, {0, 0}, {20, 20}, 32, network, Color::White());
  W::Label(W::Node("Title", root, {0.5f, 0}, {480, 50}, {0, 462}), "The advertiser's page", 34, W::kInk, true);
  // The column runs down from the top: picture 130 to 430, title 462 to 512, body 520 to 640.
  UiText* body = W::Label(W::Node("Body", root, {0.5f, 0}, {460, 120}, {0, 520}),
                          "A click on a test ad opens this page. Nothing here leaves the game.", 24, W::kMuted);
  body->wrap = true;
  body->verticalAlignment = UiVerticalAlign::Top;
  SceneObject* back = W::Node("TestAdBackToGame", root, {0.5f, 1}, {380, 84}, {0, -120});
  W::Button(back, accent, 42, "Back to the game", 28, Color::White(), std::move(onClose));
}

}  // namespace ink
