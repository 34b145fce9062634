#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "pool/Singleton.h"

namespace ink {

class Canvas;

// The button bar of the home scene and of every level scene: play, replay, the level menu and the settings. Each
// scene brings its own bar on the canvas that carries it; which buttons a scene shows is its layout's choice.
//
// In a level the bar's canvas moves to the UI sorting layer (Canvas::kUiSortingLayer), above the level's world;
// on the home scene the layout's own layer stays.
class FightTabController : public Singleton<FightTabController> {
 public:
  Ref<Canvas> canvasGamePlay;  // the canvas that carries the bar

  FightTabController() = default;

  void OnStart() override;
  void VisitRefs(RefVisitor& refs) override;

  void ActionNextLevel(const std::string& nameScene);
  void ActionPlayAgain();
  void ActionSettingHome();
  void ActionLevelMenu();
  void ActionStartGame();
};

}  // namespace ink
