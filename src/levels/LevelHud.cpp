#include "levels/LevelHud.h"

#include <string>

#include "audio/ButtonClick.h"
#include "gameplay/GameDrawController.h"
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

void LevelHud::Build(GameDrawController& c) {
  SceneObject* root = Engine::Instance().CreateObject("CanvasGamePlay");
  auto* canvas = root->AddComponent<Canvas>();
  if (Camera* cam = Camera::Main()) {
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &cam->Owner();
  }

  // Top bar: the level on the left, the countdown in the middle, the bar's buttons on the right.
  SceneObject* bar = Node("TopBar", *root, {0, 0}, {0.5f, 0}, {-24, 104});
  bar->GetComponent<RectLayout>()->anchorMax = {1, 0};
  bar->GetComponent<RectLayout>()->SetAnchoredPosition({0, 14});
  W::Panel(*bar, Color::White(), 28);
  SceneObject* level = Node("LevelText", *bar, {0, 0.5f}, {0, 0.5f}, {200, 60}, {26, 0});
  c.textLevelUI = W::Label(*level, "Text", "Level 1", 32, W::kNavy);
  c.textLevelUI->alignment = TextAlign::Left;

  // A little left of the middle, to leave the bar's three buttons room.
  SceneObject* badge = Node("Countdown", *bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {72, 72}, {-18, 0});
  UiImage* badgeImage = W::Panel(*badge, W::kOrange, 0, false);
  badgeImage->shape = UiShape::Ellipse;
  badgeImage->outlineWidth = 4;
  badgeImage->outlineColor = {1.0f, 0.8f, 0.55f, 1};
  c.countTimeText = W::Label(*badge, "CountTimeText", "8s", 32, Color::White());

  // The level's part of the bar: back home, play again and the level menu. Home and play again are the level
  // controller's, for their analytics events and the replay's ad schedule; the menu is the bar's own.
  auto* tab = root->AddComponent<FightTabController>();
  tab->canvasGamePlay = canvas;
  UiButton* home = W::RoundButton(*bar, "BtnHome", {1, 0.5f}, {-44, 0}, 60, W::kBlue, "\u2302", 34);
  home->onClick.AddPersistentListener(&c, &GameDrawController::ActionBackHome);
  UiButton* again = W::RoundButton(*bar, "BtnPlayAgain", {1, 0.5f}, {-112, 0}, 60, W::kGreen, "\u21BB", 34);
  again->onClick.AddPersistentListener(&c, &GameDrawController::ActionPlayAgain);
  UiButton* menu = W::RoundButton(*bar, "BtnLevelMenu", {1, 0.5f}, {-180, 0}, 60, kPurple, "\u2630", 32);
  menu->onClick.AddPersistentListener(tab, &FightTabController::ActionLevelMenu);
  for (UiButton* b : {home, again, menu}) b->Owner().AddComponent<ButtonClick>()->nameSound = "ButtonClick01";

  // Ink panel: the bar, its two star marks and the three stars.
  SceneObject* ink = Node("InkPanel", *root, {0.5f, 0}, {0.5f, 0}, {468, 74}, {0, 132});
  W::Panel(*ink, W::kNavy, 37);
  SceneObject* sliderObject = Node("SliderProcess", *ink, {0, 0.5f}, {0, 0.5f}, {270, 24}, {28, 0});
  W::Panel(*sliderObject, {0.08f, 0.11f, 0.22f, 1}, 12, false);
  SceneObject* fillArea = Node("FillArea", *sliderObject, {0, 0}, {0, 0}, {0, 0});
  fillArea->GetComponent<RectLayout>()->Stretch(3, 3, 3, 3);
  SceneObject* fill = Node("Fill", *fillArea, {0, 0}, {0, 0}, {0, 0});
  fill->GetComponent<RectLayout>()->Stretch(0, 0, 0, 0);
  W::Panel(*fill, {0.38f, 0.75f, 1.0f, 1}, 9, false);
  auto* slider = sliderObject->AddComponent<UiSlider>();
  slider->SetInteractable(false);
  slider->fillRect = fill->GetComponent<RectLayout>();
  slider->SetValue(1.0f);  // every level starts with full ink
  c.sliderProcess = slider;
  // The marks are placed on a bar 150 units wide centred on 0, drawn 1.8 times as wide over the slider.
  SceneObject* marks = Node("Marks", *sliderObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 24});
  marks->transform().SetLocalScale({1.8f, 1});
  auto mark = [&](const char* name) {
    SceneObject* m = Node(name, *marks, {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 34});
    W::Panel(*m, {1, 1, 1, 0.95f}, 1, false);
    return m->GetComponent<RectLayout>();
  };
  c.pilotMax2Star = mark("PilotMax2Star");
  c.pilotMax3Star = mark("PilotMax3Star");
  Star(*ink, "Star1", {-136, 0}, 40);
  c._2Star = Star(*ink, "_2Star", {-92, 0}, 40);
  c._3Star = Star(*ink, "_3Star", {-48, 0}, 40);

  // Line counter, shown on levels of two strokes or more.
  SceneObject* lines = Node("ImgCountLine", *root, {0.5f, 0}, {0.5f, 0}, {150, 40}, {0, 218});
  W::Panel(*lines, {1, 1, 1, 0.9f}, 20);
  c.textCountLine = W::Label(*lines, "TextCountLine", "LINES: 1", 20, W::kNavy);
  lines->SetActive(false);
  c.imgCountLine = lines;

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
