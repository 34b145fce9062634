/*
 * Draws a native ad inside a rectangle chosen by the caller, deriving the sizes from that
 * rectangle and from the font sizes of the template style. The constructor fixes the padding
 * first, then the row, the icon and the call to action, and gives the text what width is left. The
 * whole card is one button, and the images laid over it directly are kept from taking presses, so
 * a tap on them counts as a click on the card. Later calls change only the visibility; a new
 * rectangle needs a new view.
 */
#include "platform/adsdk/TestNativeCardView.h"

#include <algorithm>
#include <utility>

#include "platform/adsdk/TestAdWidgets.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink {

namespace {

using W = TestAdWidgets;

// One template text on its own background. Italic and monospace are drawn upright: the game ships one face.
UiText* TemplateText(const char* name, SceneObject* parent, UiRect r, const AdmobNativeTemplateTextStyle& style,
                     std::string text, TextAlign align) {
  // The rectangle is relative to the parent's top left corner. The text goes on a child that fills
  // this element, so background and text are separate objects.
  SceneObject* o = W::Node(name, parent, {0, 0}, r.Size(), {r.x, r.y});
  W::Panel(o, style.backgroundColor, 2)->raycastTarget = false;
  UiText* t = W::Label(W::Fill("Text", o), std::move(text), style.fontSize, style.textColor,
                       style.style == AdmobNativeTemplateFontStyle::Bold);
  t->alignment = align;
  return t;
}

Vec2 CornerAnchor(AdmobAdChoicesPlacement placement) {
  switch (placement) {
    case AdmobAdChoicesPlacement::TopLeftCorner:
      return {0, 0};
    case AdmobAdChoicesPlacement::TopRightCorner:
      return {1, 0};
    case AdmobAdChoicesPlacement::BottomRightCorner:
      return {1, 1};
    case AdmobAdChoicesPlacement::BottomLeftCorner:
      return {0, 1};
  }
  // A value outside the enumerators falls back to the top right corner.
  return {1, 0};
}

}  // namespace

TestNativeCardView::TestNativeCardView(const std::string& network, const AdmobNativeTemplateStyle& style, UiRect rect,
                                       AdmobAdChoicesPlacement adChoices, std::function<void()> onClick)
    : canvas_("TestAd " + network + " native", TestAdCanvas::kNativeOrder, false), rect_(rect) {
  SceneObject* root = canvas_.Root();
  // An empty rectangle draws nothing and never connects onClick, though Rect() still returns what
  // was passed in.
  if (!root || rect.width <= 0 || rect.height <= 0) return;
  SceneObject* card = W::Node("TestAdNative", root, {0, 0}, rect.Size(), {rect.x, rect.y});
  // The radius shrinks with low cards: a height of 50 gives 7, and from about 72 up it stays at
  // 10.
  UiImage* background = W::Panel(card, style.mainBackgroundColor, std::min(10.0f, rect.height * 0.14f), true);
  (void)background;
  auto* button = card->AddComponent<UiButton>();
  // Drops the minimum touch size, so a small card does not ask for more than its own rectangle.
  button->minTouchSize = {0, 0};
  if (onClick) button->onClick.AddListener(std::move(onClick));

  const bool medium = style.templateId == AdmobNativeTemplateStyle::kMedium;
  // A tenth of the height within 3 to 10: a height of 60 gives 6, and anything above 100 gives 10.
  const float pad = std::clamp(rect.height * 0.1f, 3.0f, 10.0f);
  // The medium template puts a picture above the row that the small one is made of.
  float rowTop = 0.0f;
  float rowHeight = rect.height;
  // With a height of 300 and a pad of 10, the picture covers 10 to 165 and the row takes the
  // remaining 135.
  if (medium) {
    const float pictureHeight = rect.height * 0.55f;
    W::Picture(card, {0, 0}, {rect.width - 2 * pad, pictureHeight - pad}, {pad, pad}, network);
    rowTop = pictureHeight;
    rowHeight = rect.height - pictureHeight;
  }

  // A square as tall as the row less its padding; the floor of zero matters for a row lower than
  // two pads, such as 4 with a pad of 3.
  const float icon = std::max(0.0f, rowHeight - 2 * pad);
  SceneObject* iconObject = W::Node("Icon", card, {0, 0}, {icon, icon}, {pad, rowTop + pad});
  W::Panel(iconObject, W::Accent(network), icon * 0.2f)->raycastTarget = false;
  SceneObject* iconStar = W::Node("Star", iconObject, {0.5f, 0.5f}, {icon * 0.62f, icon * 0.62f});
  UiImage* iconStarImage = W::Panel(iconStar, Color::White(), 0);
  iconStarImage->shape = UiShape::Star;
  iconStarImage->raycastTarget = false;

  const AdmobNativeTemplateTextStyle& cta = style.callToActionText;
  const float ctaHeight = std::min(rowHeight - 2 * pad, cta.fontSize * 2.6f);
  const float ctaWidth = std::clamp(rect.width * 0.24f, cta.fontSize * 6.0f, rect.width * 0.4f);
  SceneObject* ctaObject = W::Node("TestAdCallToAction", card, {0, 0}, {ctaWidth, ctaHeight},
                                   {rect.width - pad - ctaWidth, rowTop + (rowHeight - ctaHeight) * 0.5f});
  W::Panel(ctaObject, cta.backgroundColor, ctaHeight * 0.25f)->raycastTarget = false;
  UiText* ctaText = W::Label(W::Fill("Text", ctaObject), "INSTALL", cta.fontSize, cta.textColor,
                             cta.style == AdmobNativeTemplateFontStyle::Bold);
  (void)ctaText;

  // Headline with the "Test Ad" mark, advertiser, rating line.
  const float textLeft = pad + icon + pad;
  // The two pads are the gap before the call to action and the margin at the right edge. A width
  // of 400 with textLeft 135, a button of 96 and a pad of 10 leaves 149.
  const float textWidth = std::max(0.0f, rect.width - textLeft - ctaWidth - 2 * pad);
  const AdmobNativeTemplateTextStyle& p = style.primaryText;
  const AdmobNativeTemplateTextStyle& s = style.secondaryText;
  const AdmobNativeTemplateTextStyle& t = style.tertiaryText;
  const float lineP = p.fontSize * 1.3f, lineS = s.fontSize * 1.3f, lineT = t.fontSize * 1.3f;
  const float block = lineP + lineS + lineT;
  // Centres the three lines in the row, but starts at least half a pad down. A row of 60 with
  // lines adding up to 41.6 starts 9.2 below the row's top.
  float y = rowTop + std::max(pad * 0.5f, (rowHeight - block) * 0.5f);
  const float markWidth = p.fontSize * 4.2f;
  SceneObject* mark = W::Node("TestAdMark", card, {0, 0}, {markWidth, lineP * 0.92f}, {textLeft, y});
  W::Panel(mark, W::kTestMark, 3)->raycastTarget = false;
  W::Label(W::Fill("Text", mark), "Test Ad", p.fontSize * 0.8f, W::kInk, true);
  // Shares the first line with the mark, starting 4 after it; the width stops at zero when the
  // mark alone fills the space.
  TemplateText("Headline", card, {textLeft + markWidth + 4, y, std::max(0.0f, textWidth - markWidth - 4), lineP}, p,
               "Ink Shield pals", TextAlign::Left);
  y += lineP;
  TemplateText("Advertiser", card, {textLeft, y, textWidth, lineS}, s, network + " native overlay", TextAlign::Left);
  y += lineS;
  TemplateText("Rating", card, {textLeft, y, textWidth, lineT}, t, "\u2605\u2605\u2605\u2605\u2605  Free",
               TextAlign::Left);

  // The ad-choices mark: a small "i" badge in the corner the load asked for.
  const float choice = std::clamp(rect.height * 0.22f, 10.0f, 16.0f);
  const Vec2 corner = CornerAnchor(adChoices);
  // Moves the badge 2 towards the card's middle on both axes: the bottom right corner gives -2, -2
  // and the top left 2, 2.
  const Vec2 inward{corner.x > 0.5f ? -2.0f : 2.0f, corner.y > 0.5f ? -2.0f : 2.0f};
  SceneObject* choices = W::Node("AdChoices", card, corner, {choice, choice}, inward);
  UiImage* choicesImage = W::Panel(choices, {0.25f, 0.6f, 0.95f, 1}, 0);
  choicesImage->shape = UiShape::Ellipse;
  choicesImage->raycastTarget = false;
  W::Label(W::Fill("Text", choices), "i", choice * 0.8f, Color::White(), true);
}

}  // namespace ink
