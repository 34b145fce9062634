/*
 * Builds the console's objects under one root that survives scene loads, ties the window and the
 * popup to the given log ring, and leaves references to both with the GameManager. That manager
 * must exist before Build runs, or nothing can open the console.
 */
#include "ui/home/DebugConsoleBuilder.h"

#include "platform/console/DebugLogPopup.h"
#include "platform/console/DebugLogWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/ImmediateGui.h"
#include "settings/GameManager.h"
#include "ui/home/FPSDisplay.h"

namespace ink {

void DebugConsoleBuilder::Build(LogRing& ring) {
  Engine& engine = Engine::Instance();
  SceneObject* root = engine.CreateObject("InGameDebugConsole");
  engine.DontDestroyOnLoad(root);
  root->AddComponent<ImmediateGui>();

  // Inactive before anything is added, so that nothing registers for drawing until the console is opened.
  SceneObject* window = engine.CreateObject("DebugLogWindow", &root->transform());
  window->SetActive(false);
  window->AddComponent<DebugLogWindow>()->ring = &ring;

  SceneObject* popup = engine.CreateObject("DebugLogPopup", &root->transform());
  popup->SetActive(false);
  auto* counts = popup->AddComponent<DebugLogPopup>();
  counts->ring = &ring;
  counts->window = window;
  popup->AddComponent<FPSDisplay>();

  GameManager* settings = GameManager::GetInstance();
  // The objects are already built by now and stay in place, inactive; only the references that
  // ActionOpenDebug needs are not handed over.
  if (!settings) {
    Log::Error("DebugConsoleBuilder: no GameManager; the debug console cannot be opened");
    return;
  }
  settings->inGameDebugWindow = window;
  settings->inGameDebugPopup = popup;
}

}  // namespace ink
