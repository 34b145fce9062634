#include <gtest/gtest.h>

#include "gameplay/LevelFixture.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupWinGame.h"

namespace ink::test {
namespace {

using LevelPopups = LevelFixture;

TEST_F(LevelPopups, PopupsDrawWithTheLevelCameraFromSetUp) {
  Load(Flat());
  const Canvas* canvas = PopupController::GetInstance()->canvasPopupController.Get();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->worldCamera, &Camera::Main()->Owner());
  EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceCamera);
}

// The strokes may not be taken back while the win popup shows; before it opens, and in a level played without a
// popup manager, the refusal is the one for a finished drawing.
TEST_F(LevelPopups, StrokesAreNotTakenBackWhileTheWinPopupShows) {
  struct Case {
    const char* name;
    bool popupManager;
    const char* refusalOnceDue;
  };
  const Case cases[] = {
      {"with the popup manager", true, "Don't reset because win game or at home scene"},
      {"without a popup manager", false, "Don't reset because finish draw"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (!k.popupManager) engine().DestroyImmediate(&PopupController::GetInstance()->Owner());
    Load(Flat());
    Draw(Row(10, 3.0f));
    StepSeconds(8.1);
    ASSERT_TRUE(Controller().isWin);
    log().Clear();
    Drawer().ResetDrawLineGame();
    EXPECT_TRUE(log().Contains("Don't reset because finish draw")) << "the win is decided, its popup not due yet";
    StepSeconds(1.5);
    log().Clear();
    Drawer().ResetDrawLineGame();
    EXPECT_TRUE(log().Contains(k.refusalOnceDue));
    EXPECT_EQ(log().Entries().size(), 1u);
    PopupController* popups = PopupController::GetInstance();
    ASSERT_EQ(popups && popups->CheckPopupShowing<PopupWinGame>(), k.popupManager);
    if (!popups) continue;
    // Once the popup is gone the drawing is simply finished again.
    engine().DestroyImmediate(&popups->transPopup->GetComponentInChildren<PopupWinGame>()->Owner());
    log().Clear();
    Drawer().ResetDrawLineGame();
    EXPECT_TRUE(log().Contains("Don't reset because finish draw"));
  }
}

}  // namespace
}  // namespace ink::test
