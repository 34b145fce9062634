/*
 * Shows the level list through a fixed grid of buttons and moves a window of `kPageSize` levels
 * over it. OnStart reads the stored level and the size of the list, then InitLevel fills the page
 * that begins at `startLevel`; the arrows only shift `startLevel` and fill the page again.
 * ActionClose adds the destroy step to `mbListener` and hands that to the shrinking animation as
 * its completion. BuildTemplate puts together the object tree that the popup manager clones.
 */
#include "ui/popups/PopupLevelMenu.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenEase.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelManager.h"
#include "settings/GameManager.h"
#include "settings/StoredKeys.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/LevelUI.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

namespace {

using W = PopupWidgets;

constexpr Vec2 kCellSize{110, 250};
// A width of 96 gives 96 * 16 / 9 = 170.67, rounded to 171.
constexpr Vec2 kThumbSize{96, 171};  // the thumbnails' own 9:16
constexpr float kThumbTop = 40;
constexpr Color kCell{0.92f, 0.95f, 1.0f, 1.0f};
constexpr Color kCellEdge{0.78f, 0.84f, 0.95f, 1.0f};
constexpr Color kCover{0.16f, 0.22f, 0.38f, 0.94f};
constexpr Color kNoticeBand{1.0f, 0.95f, 0.85f, 1.0f};

void SetInteractable(const Ref<UiButton>& button, bool interactable) {
  if (UiButton* b = button.Get()) b->SetInteractable(interactable);
}

// A padlock drawn from shapes: the shackle's ring behind the body.
void Padlock(SceneObject& parent) {
  // With y growing downwards the ring spans -27 to 7 and the body -7 to 27, so the body hides the
  // lowest 14 units of the ring and only the bow shows.
  SceneObject* shackle = W::Node("Shackle", parent, {0.5f, 0.5f}, {30, 34}, {0, -10});
  UiImage* ring = W::Panel(*shackle, Color::White(), 0, false);
  ring->shape = UiShape::Ellipse;
  // A clear fill under a thick outline leaves just the ring.
  ring->baseColor = Color::Clear();
  ring->outlineWidth = 6;
  ring->outlineColor = {0.86f, 0.9f, 0.98f, 1};
  SceneObject* body = W::Node("Body", parent, {0.5f, 0.5f}, {44, 34}, {0, 10});
  W::Panel(*body, W::kGold, 8, false);
  SceneObject* hole = W::Node("Keyhole", *body, {0.5f, 0.5f}, {8, 12}, {0, 0});
  W::Panel(*hole, W::kNavy, 4, false);
}

// Makes one button of the grid, four to a row, placed from the panel's top centre. Index 5 is
// column 1, row 1, so its centre is (-180 + 120, 195 + 264) = (-60, 459). The steps of 120 and 264
// leave gaps of 10 and 14 between cells of 110 by 250. The parts are handed to the LevelUI, which
// InitLevel later fills with a level's data.
LevelUI* LevelCell(SceneObject& panel, int index) {
  const int column = index % 4, row = index / 4;
  const Vec2 centre{-180.0f + 120.0f * static_cast<float>(column), 195.0f + 264.0f * static_cast<float>(row)};
  SceneObject* cell = W::Node(("Level_" + std::to_string(index + 1)).c_str(), panel, {0.5f, 0.0f}, kCellSize, centre);
  UiImage* face = W::Panel(*cell, kCell, 18, false);
  face->outlineWidth = 2;
  face->outlineColor = kCellEdge;
  auto* button = cell->AddComponent<UiButton>();
  button->targetGraphic = face;
  auto* ui = cell->AddComponent<LevelUI>();
  button->onClick.AddPersistentListener(ui, &LevelUI::ActionStartInPopupLevel);

  SceneObject* label = W::Node("TexLevel", *cell, {0.5f, 0.0f}, {kCellSize.x, 32}, {0, 21});
  ui->texLevel = W::Label(*label, "Text", "Lv1", 24, W::kNavy);

  // The centre is at 40 + 171 / 2 = 125.5. Picture, frame and lock cover share it together with
  // their size, so they lie exactly on one another.
  const Vec2 thumbCentre{0, kThumbTop + kThumbSize.y * 0.5f};
  SceneObject* thumb = W::Node("MapImg", *cell, {0.5f, 0.0f}, kThumbSize, thumbCentre);
  auto* picture = thumb->AddComponent<UiRawImage>();
  picture->preserveAspect = true;
  ui->mapImg = picture;
  SceneObject* frame = W::Node("Frame", *cell, {0.5f, 0.0f}, kThumbSize, thumbCentre);
  UiImage* edge = W::Panel(*frame, Color::White(), 6, false);
  edge->baseColor = Color::Clear();
  edge->outlineWidth = 3;
  edge->outlineColor = Color::White();
  // The frame covers the whole thumbnail and must not catch presses meant for the cell's button.
  edge->raycastTarget = false;

  SceneObject* cover = W::Node("BgLockLevel", *cell, {0.5f, 0.0f}, kThumbSize, thumbCentre);
  W::Panel(*cover, kCover, 8, false);
  Padlock(*cover);
  ui->bgLockLevel = cover;

  // The badge's centre is at (42, 46), 6 units inside the thumbnail's top right corner at (48,
  // 40).
  SceneObject* notice = W::Node("IconNoti", *cell, {0.5f, 0.0f}, {30, 30}, {kThumbSize.x * 0.5f - 6, kThumbTop + 6});
  UiImage* dot = W::Panel(*notice, W::kRed, 0);
  dot->shape = UiShape::Ellipse;
  dot->outlineWidth = 2.5f;
  dot->outlineColor = Color::White();
  W::Label(*notice, "Text", "!", 20, Color::White());
  notice->SetActive(false);
  ui->iconNoti = notice;

  // The stars go in from left to right, at x = -32, 0 and 32, so `stars[0]` is the leftmost. At y
  // = 230 and 28 units tall they fit between the thumbnail's lower edge at 211 and the cell's at
  // 250.
  for (int s = 0; s < 3; ++s) {
    const std::string name = "Star_" + std::to_string(s + 1);
    UiImage* star = W::Star(*cell, name.c_str(), {0.5f, 0.0f}, {-32.0f + 32.0f * static_cast<float>(s), 230}, 28);
    ui->stars.push_back(&star->Owner());
  }
  return ui;
}

// One triangle serves both directions: the left arrow is the right one turned by half a circle.
// The glyph sits 3 units off the centre, towards the side it points to.
UiButton* Arrow(SceneObject& panel, const char* name, float x, bool left) {
  UiButton* button = W::RoundButton(panel, name, {0.5f, 0.0f}, {x, 642}, 76, W::kBlue, nullptr, 0);
  SceneObject* glyph = W::Node("Glyph", button->Owner(), {0.5f, 0.5f}, {30, 32}, {left ? -3.0f : 3.0f, 0});
  W::Panel(*glyph, Color::White(), 0, false)->shape = UiShape::Triangle;
  if (left) glyph->transform().SetLocalRotation(180.0f);
  return button;
}

}  // namespace

void PopupLevelMenu::VisitRefs(RefVisitor& refs) {
  refs(dotweenController, btnBack, levels, btnNextRight, btnNextLeft, objTextContainAds);
}

// `levelUser` and `countMaxLevel` must be set before InitLevel, which reads both. Without a level
// manager the count is 0, the right arrow is locked and InitLevel hides the level buttons.
void PopupLevelMenu::OnStart() {
  LevelManager* manager = LevelManager::GetInstance();
  if (manager) manager->ShowBannerCollapAds();
  GameManager* settings = GameManager::GetInstance();
  if (SceneObject* notice = objTextContainAds.Get())
    notice->SetActive(settings && settings->typeShowAdsWhenPlayInPopupLevelMenu == 1);
  levelUser = KeyValueStore::GetInt(StoredKeys::level, 1);
  countMaxLevel = manager ? static_cast<int>(manager->levelAssetData.levelDataModel.levelDatas.size()) : 0;
  InitLevel();
  OnOpen();
}

void PopupLevelMenu::OnOpen() {
  SetInteractable(btnBack, true);
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(0, TweenEase::Linear, {});
}

// Takes a full look at the page from `startLevel` and may be called again at any time. With 20
// levels numbered from 1, the page from 1 unlocks only the right arrow (20 >= 9). The page from 17
// unlocks only the left one (17 > 8, but 20 < 25), shows 17 to 20 on its first four buttons and
// hides the other four.
void PopupLevelMenu::InitLevel() {
  SetInteractable(btnNextLeft, startLevel > kPageSize);
  SetInteractable(btnNextRight, countMaxLevel >= startLevel + kPageSize);
  LevelManager* manager = LevelManager::GetInstance();
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelUI* button = levels[i].Get();
    if (!button) continue;
    const LevelData* row =
        manager ? manager->levelAssetData.GetLevelDataFromModel(startLevel + static_cast<int>(i)) : nullptr;
    // Set in both directions, because a button hidden on a short last page has to come back when
    // the player returns to a full one.
    button->Owner().SetActive(row != nullptr);
    if (row) button->SetUpLevelUI(levelUser, row->level, row->spriteLevel, row->isUnlock, row->starCollect);
  }
}

void PopupLevelMenu::ActionNextRight() {
  // The same limit that locks the arrow in InitLevel, kept here as well so that a direct call
  // cannot leave the list either.
  if (countMaxLevel < startLevel + kPageSize) return;
  startLevel += kPageSize;
  InitLevel();
}

void PopupLevelMenu::ActionNextLeft() {
  // `startLevel` moves in steps of 8 from 1 (1, 9, 17 and so on), so this test keeps it from
  // falling below 1.
  if (startLevel <= kPageSize) return;
  startLevel -= kPageSize;
  InitLevel();
}

void PopupLevelMenu::SetUpClose() { SetInteractable(btnBack, false); }

void PopupLevelMenu::ActionClose() {
  // The level flow closes the menu once the chosen level has loaded, which may come while it already shrinks.
  if (closing_) return;
  // Never cleared again: a menu that has begun to close is on its way to being destroyed, and the
  // next one is a new clone.
  closing_ = true;
  SetUpClose();
  // The step holds a Ref instead of `this`, since the menu may already be gone when the animation
  // ends; the step then does nothing.
  PopupWidgets::AppendStep(mbListener, [self = Ref<PopupLevelMenu>(this)] {
    if (PopupLevelMenu* menu = self.Get()) menu->DestoryObj();
  });
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(1, TweenEase::Linear, mbListener);
}

// The manager is told first, so the dim and the native ad are dealt with before the menu's object
// goes.
void PopupLevelMenu::DestoryObj() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup();
  Engine::Instance().Destroy(&Owner());
}

SceneObject* PopupLevelMenu::BuildTemplate() {
  PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupLevelMenu", {500, 760});
  SceneObject& panel = *frame.panel;
  auto* menu = frame.root->AddComponent<PopupLevelMenu>();
  menu->dotweenController = frame.animator;

  W::Ribbon(panel, "Select Level", W::kOrange);
  // Inside the panel's corner: the panel nearly fills a portrait screen, and a button on its edge would hang off it.
  UiButton* back = W::RoundButton(panel, "BtnBack", {1.0f, 0.0f}, {-26, 26}, 58, W::kRed, "\u2715", 26);
  // The device's back action thus takes the same path as a tap on the button, and SetUpClose locks
  // this button once the menu closes.
  back->respondsToBack = true;
  back->onClick.AddPersistentListener(menu, &PopupLevelMenu::ActionClose);
  menu->btnBack = back;

  // The order matters: InitLevel gives the entry at position i the level `startLevel` + i, so the
  // list must follow the cells' order on screen.
  for (int i = 0; i < kPageSize; ++i) menu->levels.push_back(LevelCell(panel, i));

  menu->btnNextLeft = Arrow(panel, "BtnNextLeft", -100, true);
  menu->btnNextLeft->onClick.AddPersistentListener(menu, &PopupLevelMenu::ActionNextLeft);
  menu->btnNextRight = Arrow(panel, "BtnNextRight", 100, false);
  menu->btnNextRight->onClick.AddPersistentListener(menu, &PopupLevelMenu::ActionNextRight);

  SceneObject* notice = W::Node("ObjTextContainAds", panel, {0.5f, 0.0f}, {440, 38}, {0, 714});
  W::Panel(*notice, kNoticeBand, 19, false);
  W::Label(*notice, "Text", "Levels started here begin with a short ad", 19, W::kGrey, false);
  // Hidden until OnStart has read the setting that decides whether the line applies.
  notice->SetActive(false);
  menu->objTextContainAds = notice;
  return frame.root;
}

}  // namespace ink
