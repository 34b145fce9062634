/*
 * Fills one level button and starts its level on a tap. SetUpLevelUI first puts the button into a
 * locked, starless look and then applies the level's data, so a button set up again keeps nothing
 * of its former level. The tap relies on what that left behind: the lock cover's active state
 * decides whether the level may start, and `level` says which one. The menu is closed later, by a
 * listener waiting for the level's scene.
 */
#include "ui/popups/LevelUI.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelManager.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupLevelMenu.h"

namespace ink {

namespace {

constexpr Color kLit{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kUnlit{0.0f, 0.0f, 0.0f, 1.0f};

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.Get()) o->SetActive(active);
}

void PaintStar(const Ref<SceneObject>& star, Color color) {
  if (SceneObject* o = star.Get())
    if (UiImage* image = o->GetComponent<UiImage>()) image->color = color;
}

// Searches from the object itself up to the root and returns the nearest menu, or null for a
// button outside one.
PopupLevelMenu* MenuAbove(SceneObject& object) {
  for (Transform* t = &object.transform(); t; t = t->Parent())
    if (PopupLevelMenu* menu = t->Owner().GetComponent<PopupLevelMenu>()) return menu;
  return nullptr;
}

}  // namespace

void LevelUI::VisitRefs(RefVisitor& refs) { refs(texLevel, mapImg, bgLockLevel, iconNoti, stars); }

void LevelUI::SetUpLevelUI(int levelUser, int levelNumber, const std::string& spriteLevel, bool isUnlock,
                           int starCollect) {
  (void)levelUser;
  UiRawImage* thumbnail = mapImg.Get();
  if (thumbnail) thumbnail->SetEnabled(false);
  SetActive(bgLockLevel, true);
  SetActive(iconNoti, false);
  for (const Ref<SceneObject>& star : stars) PaintStar(star, kUnlit);

  level = levelNumber;
  if (UiText* label = texLevel.Get()) label->SetText("Lv" + std::to_string(levelNumber));

  if (thumbnail && !spriteLevel.empty()) {
    // The path must be relative: joining an absolute one would discard the data folder.
    thumbnail->texturePath = (std::filesystem::path(INK_DATA_DIR) / spriteLevel).string();
    thumbnail->SetEnabled(true);
  }
  if (isUnlock) {
    SetActive(bgLockLevel, false);
    // The same 1 or 2 star rule as HomeUI::CheckNotice; change both together, or the home marker
    // and the menu will disagree.
    SetActive(iconNoti, starCollect == 1 || starCollect == 2);
  } else {
    // Hides the thumbnail again, since a given picture was enabled above regardless of the lock.
    if (thumbnail) thumbnail->SetEnabled(false);
    SetActive(bgLockLevel, true);
  }
  // Keeps the index within the list: with three stars, a count of 5 lights three and -1 lights
  // none.
  const int lit = std::clamp(starCollect, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < lit; ++i) PaintStar(stars[static_cast<size_t>(i)], kLit);
}

void LevelUI::ActionStartInPopupLevel() {
  const SceneObject* cover = bgLockLevel.Get();
  // The cover doubles as the lock state; a button without one counts as unlocked.
  if (cover && cover->ActiveSelf()) return;
  // The menu stays open while the level loads; a second tap there would load a level a second time.
  if (PopupLevelMenu* menu = MenuAbove(Owner())) {
    if (menu->IsStartingLevel()) return;
    menu->MarkStartingLevel();
  }
  LevelManager* levels = LevelManager::GetInstance();
  if (!levels) return;
  // The menu stays open over the loading and closes once, when this level's scene is there.
  auto listener = std::make_shared<Event<>::ListenerId>();
  *listener = levels->onLevelFromMenuLoaded.AddListener(this, [flow = Ref<LevelManager>(levels), listener] {
    // Removes itself, so it runs for one load only. The id sits in shared storage because
    // AddListener returns it after the lambda has been made.
    if (LevelManager* m = flow.Get()) m->onLevelFromMenuLoaded.RemoveListener(*listener);
    if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopupLevel();
  });
  // Comes after the listener is added, so even a load that finishes at once closes the menu.
  levels->ActionStartGameInPopupLevel(level);
}

}  // namespace ink
