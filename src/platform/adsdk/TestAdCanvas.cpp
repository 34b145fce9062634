#include "platform/adsdk/TestAdCanvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ink {

TestAdCanvas::TestAdCanvas(const std::string& name, int order, bool blocksInputBelow) {
  if (!Engine::Exists()) return;
  Engine& engine = Engine::Instance();
  SceneObject* root = engine.CreateObject(name);
  engine.DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->orderInLayer = order;
  canvas->blocksInputBelow = blocksInputBelow;
  // One canvas unit per play-area pixel, whatever the screen.
  canvas->referenceResolution = Canvas::ScreenSize();
  root_ = root;
}

TestAdCanvas::~TestAdCanvas() {
  // After the engine has gone its objects went with it.
  if (!Engine::Exists()) return;
  SceneObject* root = root_.Get();
  if (!root) return;
  // Gone from the screen now; the object itself at the end of the frame (a button of it may be calling us).
  root->SetActive(false);
  Engine::Instance().Destroy(root);
}

SceneObject* TestAdCanvas::Root() const { return root_.Get(); }

void TestAdCanvas::SetVisible(bool visible) {
  if (SceneObject* root = root_.Get(); root && root->ActiveSelf() != visible) root->SetActive(visible);
}

bool TestAdCanvas::IsVisible() const {
  SceneObject* root = root_.Get();
  return root && root->ActiveSelf();
}

}  // namespace ink
