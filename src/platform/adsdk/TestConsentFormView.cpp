/*
 * Builds a modal card with two answer buttons, all of it in the constructor. After that the view
 * has no behaviour of its own: a press passes true or false to the caller's callback, and closing
 * the form is left to that caller. Both buttons share one copy of the callback.
 */
#include "platform/adsdk/TestConsentFormView.h"

#include <memory>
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

TestConsentFormView::TestConsentFormView(bool privacyOptions, std::function<void(bool consent)> onAnswer)
    : canvas_(privacyOptions ? "Admob privacy options form" : "Admob consent form", TestAdCanvas::kConsentFormOrder,
              true) {
  SceneObject* root = canvas_.Root();
  // With no root nothing is drawn and onAnswer never runs, so a caller must not count on an
  // answer.
  if (!root) return;
  W::Panel(W::Fill("Dim", root), {0.02f, 0.04f, 0.12f, 0.62f}, 0);
  SceneObject* card = W::Node("Card", root, {0.5f, 0.5f}, {470, 610});
  UiImage* c = W::Panel(card, Color::White(), 30, true);
  c->shadowColor = {0, 0, 0, 0.35f};
  c->shadowOffset = {0, 10};
  c->shadowSoftness = 24;
  W::TestMark(card, {0, 0}, {26, 24}, 30, "Admob", W::kMuted, "Test form");

  SceneObject* shield = W::Node("Shield", card, {0.5f, 0}, {96, 96}, {0, 74});
  UiImage* disc = W::Panel(shield, W::Accent("Admob"), 0);
  disc->shape = UiShape::Ellipse;
  disc->raycastTarget = false;
  SceneObject* tick = W::Node("Check", shield, {0.5f, 0.5f}, {52, 52});
  W::Panel(tick, Color::White(), 0)->shape = UiShape::Check;
  tick->GetComponent<UiImage>()->raycastTarget = false;

  W::Label(W::Node("Title", card, {0.5f, 0}, {420, 48}, {0, 184}),
           privacyOptions ? "Privacy options" : "Your privacy matters", 32, W::kInk, true);
  UiText* body = W::Label(W::Node("Body", card, {0.5f, 0}, {410, 160}, {0, 240}),
                          "Ink Shield and its ad partners would like to use data from this device to show ads that "
                          "suit you. You can change your choice later in the settings.",
                          22, W::kMuted);
  body->wrap = true;
  body->verticalAlignment = UiVerticalAlign::Top;

  // Two lambdas need the same callback, so it is moved once into shared storage that lives as long
  // as either button holds it.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
  // Offsets run up from the card's bottom edge: this button covers 112 to 186 and the one below it
  // 26 to 100, which leaves a gap of 12.
  SceneObject* yes = W::Node("TestConsentAgree", card, {0.5f, 1}, {410, 74}, {0, -112});
  W::Button(yes, W::Accent("Admob"), 37, "Consent", 28, Color::White(), [answer] {
    if (*answer) (*answer)(true);
  });
  SceneObject* no = W::Node("TestConsentDecline", card, {0.5f, 1}, {410, 74}, {0, -26});
  W::Button(no, {0.92f, 0.93f, 0.96f, 1}, 37, "Do not consent", 26, W::kInk, [answer] {
    if (*answer) (*answer)(false);
  });
}

}  // namespace ink
