#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace ink {

class DotweenController;
class SceneObject;
class UiButton;

// The settings popup: music and effects switches with their on and off pictures, the ad network's privacy
// options (offered only when its consent form is required) and a feedback button that opens the game's store
// page. The MREC ad shows for as long as the popup lives.
//
// The switches read and set the sources' live volume, not the stored text: music switched on here plays at full
// volume, though it starts at half volume on the next start.
class PopupSettingHome : public Behaviour {
 public:
  std::vector<std::function<void()>> mbListener;  // run in order once the closing animation ends
  Ref<DotweenController> dotweenController;
  Ref<UiButton> btnBack;
  Ref<UiButton> btnMusic;
  Ref<SceneObject> imgMusicON;
  Ref<SceneObject> imgMusicOFF;
  Ref<UiButton> btnSound;
  Ref<SceneObject> imgSoundON;
  Ref<SceneObject> imgSoundOFF;
  Ref<UiButton> btnPrivacySettings;
  Ref<UiButton> btnFeedback;

  // A source this loud or less counts as switched off.
  static constexpr float kOffVolume = 0.1f;

  PopupSettingHome() = default;

  void OnEnable() override;
  void VisitRefs(RefVisitor& refs) override;

  void ActionClose();
  void SetUpClose();
  void DestoryObj();
  void ActionClickMusic();
  void ActionClickSound();
  void ActionOpenPrivacySettings();
  void ActionFeedback();

  // The popup's template, in the look of the game's popups.
  static SceneObject* BuildTemplate();

 private:
  static void ShowSwitch(SceneObject* on, SceneObject* off, bool isOn);
  void RunCloseActions();
};

}  // namespace ink
