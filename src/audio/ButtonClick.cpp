#include "audio/ButtonClick.h"

#include "audio/SoundManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace ink {

bool ButtonClick::Bind() {
  if (bound_) return true;
  UiButton* button = Owner().GetComponent<UiButton>();
  if (!button) return false;
  // A persistent binding, as if laid out with the button: code that clears a button's runtime listeners to
  // rewire it keeps its sound.
  button->onClick.AddPersistentListener(this, &ButtonClick::PlaySFXButtonClick);
  bound_ = true;
  return true;
}

// Objects built outside a scene build may get the button after this behaviour; the first frame tries again.
void ButtonClick::OnCreate() { Bind(); }

void ButtonClick::OnStart() {
  if (!Bind()) Log::Warning("ButtonClick on '" + Owner().Name() + "': no button to play a sound for");
}

void ButtonClick::PlaySFXButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(nameSound);
}

}  // namespace ink
