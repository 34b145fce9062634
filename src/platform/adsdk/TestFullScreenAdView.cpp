/*
 * Builds one full-screen ad layout for three formats, which differ in their texts and in an extra
 * continue button for app-open ads. The view has no timer: when built with a countdown, its owner
 * calls SetCountdown as time passes and then FinishCountdown, which reveals the close button. The
 * references to the countdown text, its pill and the close button are what those later calls work
 * on. Clicks and closing are only reported through the callbacks.
 */
#include "platform/adsdk/TestFullScreenAdView.h"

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

const char* Title(TestFullScreenAdView::Format format) {
  switch (format) {
    case TestFullScreenAdView::Format::Interstitial:
      return "Interstitial test ad";
    case TestFullScreenAdView::Format::Rewarded:
      return "Rewarded test ad";
    case TestFullScreenAdView::Format::AppOpen:
      return "App-open test ad";
  }
  // Reached only for a value outside the enumerators, so the canvas name and the title still get a
  // text.
  return "Test ad";
}

std::string Body(TestFullScreenAdView::Format format, const std::string& network) {
  switch (format) {
    case TestFullScreenAdView::Format::Interstitial:
      return "A full-screen ad from " + network + ". Close it to get back to the game.";
    case TestFullScreenAdView::Format::Rewarded:
      return "Watch to the end and the reward is yours. " + network + " pays for it.";
    case TestFullScreenAdView::Format::AppOpen:
      return "Shown as the game opens, by " + network + ". Go on when you like.";
  }
  return {};
}

std::string CountdownText(int seconds) { return "Reward in " + std::to_string(seconds) + " s"; }

}  // namespace

TestFullScreenAdView::TestFullScreenAdView(const std::string& network, Format format, int countdownSeconds,
                                           Callbacks callbacks)
    : canvas_("TestAd " + network + " " + Title(format), TestAdCanvas::kFullScreenOrder, true) {
  SceneObject* root = canvas_.Root();
  if (!root) return;
  const Color accent = W::Accent(network);
  W::Panel(W::Fill("Backdrop", root), {0.07f, 0.09f, 0.17f, 1.0f}, 0);
  // A soft glow of the network's colour behind the card.
  SceneObject* glow = W::Node("Glow", root, {0.5f, 0.5f}, {760, 760}, {0, -40});
  UiImage* glowImage = W::Panel(glow, {accent.r, accent.g, accent.b, 0.22f}, 0);
  glowImage->shape = UiShape::Ellipse;
  glowImage->raycastTarget = false;

  W::TestMark(root, {0, 0}, {24, 28}, 34, network, Color::White());

  SceneObject* card = W::Node("Card", root, {0.5f, 0.5f}, {460, 600}, {0, -10});
  UiImage* cardImage = W::Panel(card, Color::White(), 30, true);
  cardImage->shadowColor = {0, 0, 0, 0.4f};
  cardImage->shadowOffset = {0, 10};
  cardImage->shadowSoftness = 26;
  W::Picture(card, {0.5f, 0}, {428, 290}, {0, 16}, network);

  W::Label(W::Node("Title", card, {0.5f, 0}, {420, 50}, {0, 326}), Title(format), 34, W::kInk, true);
  UiText* body = W::Label(W::Node("Body", card, {0.5f, 0}, {400, 100}, {0, 384}), Body(format, network), 23, W::kMuted);
  body->wrap = true;
  body->verticalAlignment = UiVerticalAlign::Top;
  // The card is 600 tall, so this button starts at 492, just below the body text, which ends at
  // 484.
  SceneObject* cta = W::Node("TestAdCallToAction", card, {0.5f, 1}, {380, 80}, {0, -28});
  W::Button(cta, accent, 40, "LEARN MORE", 28, Color::White(), std::move(callbacks.onClick));

  if (format == Format::AppOpen) {
    SceneObject* go = W::Node("TestAdContinueButton", root, {0.5f, 1}, {320, 72}, {0, -48});
    // onClose is copied here because the close button below takes it by move; in the other order
    // this button would get a moved-from callback.
    W::Button(go, {1, 1, 1, 0.14f}, 36, "Continue to app  >", 26, Color::White(), callbacks.onClose);
  }

  UiButton* close = W::CloseButton(root, {1, 0}, {-24, 22}, 60, std::move(callbacks.onClose));
  close_ = &close->Owner();
  // The count decides this, not the format: any format given a positive count gets the pill and a
  // hidden close button, while zero or less shows the close button at once.
  if (countdownSeconds > 0) {
    SceneObject* pill = W::Node("Countdown", root, {1, 0}, {236, 52}, {-24, 26});
    W::Panel(pill, {1, 1, 1, 0.16f}, 26)->raycastTarget = false;
    // Clear of the pill's round ends; a longer closing line ("Reward granted") is drawn smaller to stay inside.
    SceneObject* inside = W::Fill("Text", pill, 16, 0, 16, 0);
    UiText* text = W::Label(inside, CountdownText(countdownSeconds), 22, Color::White(), true);
    text->minFontSize = 14;
    countdown_ = text;
    countdownPill_ = pill;
    // The button is built and then hidden, so ending the countdown only has to activate it.
    if (SceneObject* c = close_.Get()) c->SetActive(false);
  }
}

// Does nothing when the ad was built without a countdown, as the reference is then empty. The
// number is shown as given; reaching zero does not reveal the close button.
void TestFullScreenAdView::SetCountdown(int secondsLeft) {
  if (UiText* t = countdown_.Get()) t->SetText(CountdownText(secondsLeft));
}

// Also works without a countdown: the text step is skipped and the close button is simply
// activated.
void TestFullScreenAdView::FinishCountdown(bool rewarded) {
  if (UiText* t = countdown_.Get()) {
    t->SetText(rewarded ? "Reward granted" : "Ad watched");
    // Make room for the close button beside it.
    if (SceneObject* pill = countdownPill_.Get()) {
      auto* layout = pill->GetComponent<RectLayout>();
      layout->sizeDelta = {224, 52};
      // The close button covers 24 to 84 from the right edge, so moving the pill from 24 to 90
      // leaves a gap of 6 between them.
      layout->SetAnchoredPosition({-90, 26});
    }
  }
  if (SceneObject* c = close_.Get()) c->SetActive(true);
}

// False while the countdown holds the button back, and also when no button exists because the
// canvas had no root.
bool TestFullScreenAdView::CloseShown() const {
  SceneObject* c = close_.Get();
  return c && c->ActiveSelf();
}

}  // namespace ink
