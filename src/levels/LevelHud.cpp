#include "levels/LevelHud.h"

#include <string>

#include "audio/ButtonClick.h"
#include "gameplay/GameDrawController.h"
#include "gameplay/LevelTeaching.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "ui/home/FightTabController.h"
#include "ui/home/UnsavedProgressNotice.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

namespace {

using W = PopupWidgets;

constexpr Color kPurple{0.6f, 0.46f, 0.92f, 1.0f};
constexpr Color kTipPanel{1.0f, 0.97f, 0.86f, 0.94f};

// The top band, in canvas units from the top: the bar, the ink row, the tip line.
constexpr float kSide = 12;  // margin at the screen's sides
constexpr float kBarTop = 10;
constexpr float kBarHeight = 96;
constexpr float kBarButton = 58;
constexpr float kLevelTextLeft = 20;
constexpr float kLevelTextSize = 30;
constexpr float kLevelTextWidth = 164;  // "Level 100" in the bar's type
constexpr float kBadgeGap = 16;
constexpr float kBadgeDiameter = 66;
constexpr float kInkTop = 114;
constexpr float kInkHeight = 66;
constexpr float kInkWidth = 382;
constexpr float kSliderWidth = 198;
constexpr float kLinesWidth = 124;
constexpr float kLinesHeight = 50;
constexpr float kTipTop = 188;
constexpr float kTipHeight = 34;
constexpr float kTipTextSize = 17;
constexpr float kTipLeastTextSize = 12;  // where the longest tip, 60 bytes of capitals, still fits
static_assert(kTipTop + kTipHeight <= LevelHud::kTopBandHeight - 4, "the tip line keeps inside the top band");
static_assert(kInkWidth + kLinesWidth + 2 * kSide <= 540 - 8, "the ink panel and the line counter keep apart");

// The HUD's layouts read anchor, pivot, size, position.
SceneObject* Node(const char* name, SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position = {}) {
  return W::Node(name, parent, anchor, size, position, pivot);
}

// Stars start lit (painted white) and go dark as the ink runs out.
UiImage* Star(SceneObject& parent, const char* name, Vec2 position, float size) {
  UiImage* image = W::Star(parent, name, {1, 0.5f}, position, size);
  image->color = Color::White();
  return image;
}

SceneObject* Mark(SceneObject& root, const char* name, Color color, UiShape shape, float glyph) {
  SceneObject* o = Node(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {0, -60});
  UiImage* disc = W::Panel(*o, color, 0);
  disc->shape = UiShape::Ellipse;
  disc->outlineWidth = 6;
  disc->outlineColor = Color::White();
  W::Panel(*Node("Glyph", *o, {0.5f, 0.5f}, {0.5f, 0.5f}, {glyph, glyph}), Color::White(), 0, false)->shape = shape;
  o->SetActive(false);
  return o;
}

}  // namespace

void LevelHud::Build(GameDrawController& c, const std::string& tip) {
  SceneObject* root = Engine::Instance().CreateObject("CanvasGamePlay");
  auto* canvas = root->AddComponent<Canvas>();
  if (Camera* cam = Camera::Main()) {
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &cam->Owner();
  }

  // Top bar: the level on the left, the countdown beside it, the bar's buttons on the right. The label's box
  // is as wide as "Level 100" needs, and the badge starts a clear gap after it.
  SceneObject* bar = Node("TopBar", *root, {0, 0}, {0.5f, 0}, {-2 * kSide, kBarHeight});
  bar->GetComponent<RectLayout>()->anchorMax = {1, 0};
  bar->GetComponent<RectLayout>()->SetAnchoredPosition({0, kBarTop});
  W::Panel(*bar, Color::White(), 28);
  SceneObject* level = Node("LevelText", *bar, {0, 0.5f}, {0, 0.5f}, {kLevelTextWidth, 60}, {kLevelTextLeft, 0});
  c.textLevelUI = W::Label(*level, "Text", "Level 1", kLevelTextSize, W::kNavy);
  c.textLevelUI->alignment = TextAlign::Left;

  SceneObject* badge = Node("Countdown", *bar, {0, 0.5f}, {0, 0.5f}, {kBadgeDiameter, kBadgeDiameter},
                            {kLevelTextLeft + kLevelTextWidth + kBadgeGap, 0});
  UiImage* badgeImage = W::Panel(*badge, W::kOrange, 0, false);
  badgeImage->shape = UiShape::Ellipse;
  badgeImage->outlineWidth = 4;
  badgeImage->outlineColor = {1.0f, 0.8f, 0.55f, 1};
  c.countTimeText = W::Label(*badge, "CountTimeText", "8s", 30, Color::White());

  // The level's part of the bar: back home, play again and the level menu. Home and play again are the level
  // controller's, for their analytics events and the replay's ad schedule; the menu is the bar's own.
  auto* tab = root->AddComponent<FightTabController>();
  tab->canvasGamePlay = canvas;
  UiButton* home = W::RoundButton(*bar, "BtnHome", {1, 0.5f}, {-40, 0}, kBarButton, W::kBlue, "\u2302", 32);
  home->onClick.AddPersistentListener(&c, &GameDrawController::ActionBackHome);
  UiButton* again = W::RoundButton(*bar, "BtnPlayAgain", {1, 0.5f}, {-106, 0}, kBarButton, W::kGreen, "\u21BB", 32);
  again->onClick.AddPersistentListener(&c, &GameDrawController::ActionPlayAgain);
  UiButton* menu = W::RoundButton(*bar, "BtnLevelMenu", {1, 0.5f}, {-172, 0}, kBarButton, kPurple, "\u2630", 30);
  menu->onClick.AddPersistentListener(tab, &FightTabController::ActionLevelMenu);
  for (UiButton* b : {home, again, menu}) b->Owner().AddComponent<ButtonClick>()->nameSound = "ButtonClick01";

  // The ink row: the ink panel (the bar, its two star marks and the three stars) and, at its right, the line
  // counter. Side by side, so the HUD stays one band and the play area below it stays open.
  SceneObject* ink = Node("InkPanel", *root, {0, 0}, {0, 0}, {kInkWidth, kInkHeight}, {kSide, kInkTop});
  W::Panel(*ink, W::kNavy, kInkHeight * 0.5f);
  SceneObject* sliderObject = Node("SliderProcess", *ink, {0, 0.5f}, {0, 0.5f}, {kSliderWidth, 22}, {24, 0});
  W::Panel(*sliderObject, {0.08f, 0.11f, 0.22f, 1}, 11, false);
  SceneObject* fillArea = Node("FillArea", *sliderObject, {0, 0}, {0, 0}, {0, 0});
  fillArea->GetComponent<RectLayout>()->Stretch(3, 3, 3, 3);
  SceneObject* fill = Node("Fill", *fillArea, {0, 0}, {0, 0}, {0, 0});
  fill->GetComponent<RectLayout>()->Stretch(0, 0, 0, 0);
  W::Panel(*fill, {0.38f, 0.75f, 1.0f, 1}, 8, false);
  auto* slider = sliderObject->AddComponent<UiSlider>();
  slider->SetInteractable(false);
  slider->fillRect = fill->GetComponent<RectLayout>();
  slider->SetValue(1.0f);  // every level starts with full ink
  c.sliderProcess = slider;
  // The marks are placed on a bar 150 units wide centred on 0, drawn stretched over the slider.
  SceneObject* marks = Node("Marks", *sliderObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 22});
  marks->transform().SetLocalScale({kSliderWidth / 150.0f, 1});
  auto mark = [&](const char* name) {
    SceneObject* m = Node(name, *marks, {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 32});
    W::Panel(*m, {1, 1, 1, 0.95f}, 1, false);
    return m->GetComponent<RectLayout>();
  };
  c.pilotMax2Star = mark("PilotMax2Star");
  c.pilotMax3Star = mark("PilotMax3Star");
  Star(*ink, "Star1", {-122, 0}, 36);
  c._2Star = Star(*ink, "_2Star", {-82, 0}, 36);
  c._3Star = Star(*ink, "_3Star", {-42, 0}, 36);

  // Line counter, shown on levels of two strokes or more.
  SceneObject* lines = Node("ImgCountLine", *root, {1, 0}, {1, 0}, {kLinesWidth, kLinesHeight},
                            {-kSide, kInkTop + (kInkHeight - kLinesHeight) * 0.5f});
  W::Panel(*lines, {1, 1, 1, 0.92f}, kLinesHeight * 0.5f);
  c.textCountLine = W::Label(*lines, "TextCountLine", "LINES: 1", 20, W::kNavy);
  lines->SetActive(false);
  c.imgCountLine = lines;

  // The tip line, the band's last row: shown at the start of a level that brings something new. Nothing in it
  // takes a press, so a stroke may start on it.
  SceneObject* tipLine = Node("TipLine", *root, {0.5f, 0}, {0.5f, 0}, {-2 * kSide, kTipHeight}, {0, kTipTop});
  tipLine->GetComponent<RectLayout>()->SetAnchors({0, 0}, {1, 0});
  UiImage* tipPanel = W::Panel(*tipLine, kTipPanel, kTipHeight * 0.5f, false);
  tipPanel->raycastTarget = false;
  SceneObject* tipBox = Node("TipBox", *tipLine, {0, 0}, {0, 0}, {0, 0});
  tipBox->GetComponent<RectLayout>()->Stretch(10, 0, 10, 0);
  UiText* tipText = W::Label(*tipBox, "TipText", tip.c_str(), kTipTextSize, W::kNavy, false);
  tipText->minFontSize = kTipLeastTextSize;
  tipLine->SetActive(false);
  if (LevelTeaching* teaching = c.teaching.Get()) {
    teaching->tipLine = tipLine;
    teaching->tipText = tipText;
  }

  // Hint, bottom right above the banner; the outcome marks in the middle.
  UiButton* hint = W::RoundButton(*root, "BtnHint", {1, 1}, {-kHintFromBottomRight.x, -kHintFromBottomRight.y},
                                   kHintDiameter, {1.0f, 0.72f, 0.2f, 1}, "?", 52);
  hint->onClick.AddPersistentListener(&c, &GameDrawController::ActionShowHint);
  c.btnHint = hint;
  // Bottom left, just above the ads' strip and clear of the hint button.
  UnsavedProgressNotice::Build(*root, {0, 1}, {0, 1}, {16, -146}, 360, TextAlign::Left);
  c.tickWin = Mark(*root, "TickWin", W::kGreen, UiShape::Check, 84);
  c.tickLoss = Mark(*root, "TickLoss", W::kRed, UiShape::Cross, 74);
}

}  // namespace ink
