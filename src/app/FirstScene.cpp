/*
 * Builds the opening scene from three objects: a title, a status line animated by LoadingDots, and
 * a hand-over component that takes the app on to the home scene.
 */
#include "app/FirstScene.h"

#include "app/FirstSceneHandOver.h"
#include "app/LoadingDots.h"
#include "platform/engine/Engine.h"
#include "platform/render/TextLabel.h"

namespace ink {

void FirstScene::Build() {
  Engine& engine = Engine::Instance();
  const float cx = engine.Config().screenWidth * 0.5f;
  const float cy = engine.Config().screenHeight * 0.5f;

  SceneObject* title = engine.CreateObject("Title");
  title->transform().SetLocalPosition({cx, cy - 40});
  auto* titleText = title->AddComponent<TextLabel>();
  titleText->text = "Ink Shield";
  titleText->pixelSize = 56;
  titleText->weight = FontWeight::Bold;

  SceneObject* status = engine.CreateObject("Status");
  status->transform().SetLocalPosition({cx, cy + 30});
  auto* statusText = status->AddComponent<TextLabel>();
  statusText->text = "starting";
  statusText->pixelSize = 24;
  statusText->color = {0.75f, 0.8f, 0.9f, 1.0f};
  // LoadingDots looks its label up at each step, so setting it after the component is added is
  // enough; its first step replaces "starting".
  status->AddComponent<LoadingDots>()->label = statusText;

  engine.CreateObject("HandOver")->AddComponent<FirstSceneHandOver>();
}

}  // namespace ink
