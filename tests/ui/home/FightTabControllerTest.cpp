#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "support/EngineHarness.h"
#include "ui/home/FightTabController.h"
#include "ui/home/HomeScene.h"

namespace ink::test {
namespace {

constexpr int kLayoutLayer = 7;  // the layout's own sorting layer, anything but the UI layer

// A scene holding only a bar on its canvas, as a layout puts it.
void BuildBar() {
  SceneObject* root = Engine::Instance().CreateObject("CanvasGamePlay");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingLayer = kLayoutLayer;
  root->AddComponent<FightTabController>()->canvasGamePlay = canvas;
}

using FightTabControllerTest = EngineHarness;

TEST_F(FightTabControllerTest, ALevelPutsTheBarOnTheUiLayerAndTheHomeSceneKeepsTheLayoutsLayer) {
  engine().Scenes().Register("Level3", &BuildBar);
  engine().Scenes().Register(HomeScene::kName, &BuildBar);
  struct Case {
    const char* scene;
    int layer;
  };
  for (const Case& c : {Case{"Level3", Canvas::kUiSortingLayer}, Case{HomeScene::kName, kLayoutLayer}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(engine().Scenes().LoadImmediately(c.scene));
    Canvas* canvas = engine().FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingLayer, kLayoutLayer);  // until the bar's first frame
    StepFrames(1);
    EXPECT_EQ(canvas->sortingLayer, c.layer);
  }
}

}  // namespace
}  // namespace ink::test
