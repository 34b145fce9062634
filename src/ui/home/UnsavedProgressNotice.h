#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiText.h"

namespace ink {

class SceneObject;

// One small line on the home screen and in a level while the player's progress is not reaching the disk (the
// save is read-only, the disk is full): a player who knows can make room or copy the game before closing it. It
// shows and hides itself as the store's writes stop and land again.
class UnsavedProgressNotice : public Behaviour {
 public:
  static constexpr const char* kText = "Progress is not being saved";
  static constexpr float kFontSize = 18.0f;

  Ref<SceneObject> line;  // the text, active while writes are pending

  // The notice under `canvas`: a line `width` wide with its pivot at `position` from `anchor`.
  static UnsavedProgressNotice* Build(SceneObject& canvas, Vec2 anchor, Vec2 pivot, Vec2 position, float width,
                                      TextAlign alignment);

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Refresh();
};

}  // namespace ink
