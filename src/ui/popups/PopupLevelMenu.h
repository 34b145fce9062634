#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class DotweenController;
class LevelUI;
class SceneObject;
class UiButton;

// The level menu: the levels eight to a page with arrows between pages. It always opens on levels 1 to 8. An
// unlocked level starts from here (behind an ad, as the settings say); the menu stays open over the loading and
// closes once the level flow reports the chosen level's scene loaded.
class PopupLevelMenu : public Behaviour {
 public:
  static constexpr int kPageSize = 8;

  std::function<void()> mbListener;  // after the closing animation
  Ref<DotweenController> dotweenController;
  Ref<UiButton> btnBack;
  std::vector<Ref<LevelUI>> levels;  // the buttons of one page, in display order
  Ref<UiButton> btnNextRight;
  Ref<UiButton> btnNextLeft;
  Ref<SceneObject> objTextContainAds;  // says that a level started here comes after an ad
  int startLevel = 1;                  // the level on the page's first button
  int levelUser = 1;                   // the stored "Level", read when the menu starts
  int countMaxLevel = 0;               // rows of the level list, read when the menu starts

  PopupLevelMenu() = default;

  // The popup's template, for the popup manager's list.
  static SceneObject* BuildTemplate();

  void OnStart() override;
  void VisitRefs(RefVisitor& refs) override;

  void OnOpen();
  void SetUpClose();
  // Closes the menu once, however often it is asked (the back button, then the level flow).
  void ActionClose();
  void ActionNextRight();
  void ActionNextLeft();
  // Fills the page that starts at `startLevel`.
  void InitLevel();

  // A level chosen here is on its way: the other level buttons wait for the menu to close.
  bool IsStartingLevel() const { return startingLevel_; }
  void MarkStartingLevel() { startingLevel_ = true; }

 private:
  void DestoryObj();

  bool closing_ = false;
  bool startingLevel_ = false;
};

}  // namespace ink
