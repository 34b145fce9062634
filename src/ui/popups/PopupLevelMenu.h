#pragma once

#include "platform/engine/Behaviour.h"

namespace ink {

// The level menu popup. Its pages, buttons and closing animation come with the level menu screens; the popup
// manager already closes an open one (ActionClose) once a level chosen from it has loaded.
class PopupLevelMenu : public Behaviour {
 public:
  void ActionClose() {}
};

}  // namespace ink
