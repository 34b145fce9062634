#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class SceneObject;
class UiRawImage;
class UiText;

// One level of the level menu, a button: "Lv" and the number, the level's thumbnail, a lock cover while it is
// locked, the stars of its last completion, and a notice when it was finished with fewer than three stars.
class LevelUI : public Behaviour {
 public:
  Ref<UiText> texLevel;
  Ref<UiRawImage> mapImg;
  Ref<SceneObject> bgLockLevel;  // active: locked
  Ref<SceneObject> iconNoti;
  std::vector<Ref<SceneObject>> stars;  // each with a UiImage, in order
  int level = 0;

  LevelUI() = default;
  LevelUI(const LevelUI& other) = default;

  // `levelUser` (the player's level) does not change what is shown. `spriteLevel` is the thumbnail's path
  // within the data folder, or empty for none.
  void SetUpLevelUI(int levelUser, int level, const std::string& spriteLevel, bool isUnlock, int starCollect);
  // Starts the level, unless it is locked or this menu is already starting one.
  void ActionStartInPopupLevel();

  void VisitRefs(RefVisitor& refs) override;
};

}  // namespace ink
