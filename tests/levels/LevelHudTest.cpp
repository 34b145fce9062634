#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gameplay/LevelFixture.h"
#include "gameplay/LevelTeaching.h"
#include "levels/LevelHud.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace ink::test {
namespace {

using LevelHudLayout = LevelFixture;

UiRect Bounds(const SceneObject& o) { return o.GetComponent<RectLayout>()->CanvasBounds(); }
const SceneObject& Parent(const SceneObject& o) { return o.transform().Parent()->Owner(); }

// The canvas is the letterboxed play area, the same at every window shape, so one layout covers them all.
TEST_F(LevelHudLayout, TheHudKeepsToItsTwoBandsAndItsPiecesKeepApart) {
  LevelFile level = Flat(100, 3);
  // As wide as a tip may be: 60 bytes of wide letters.
  level.tip = "MOW WHAM: DRAW A WALL WHERE THE BEES COME, NOT OVER THE DOG!";
  ASSERT_EQ(level.tip.size(), 60u);
  Load(level);
  GameDrawController& c = Controller();
  c.textLevelUI->text = "Level 100";  // the widest level number
  StepFrames(1);
  std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(540, 960, INK_FONT_DIR);
  FontCache& fonts = renderer->Fonts();

  const SceneObject& levelText = Parent(c.textLevelUI->Owner());
  const SceneObject& bar = Parent(levelText);
  const SceneObject& badge = Parent(c.countTimeText->Owner());
  const SceneObject& ink = Parent(c.sliderProcess->Owner());
  const SceneObject& lines = *c.imgCountLine.Get();
  const SceneObject& tip = *c.teaching->tipLine.Get();
  for (const SceneObject* o : {&bar, &ink, &lines, &tip}) {
    SCOPED_TRACE(o->Name());
    EXPECT_GE(Bounds(*o).x, 0.0f);
    EXPECT_LE(Bounds(*o).Right(), 540.0f);
    EXPECT_LE(Bounds(*o).Bottom(), LevelHud::kTopBandHeight);
  }
  const UiRect hint = Bounds(c.btnHint->Owner());
  EXPECT_GE(hint.y, LevelHud::kCanvasHeight - LevelHud::kBottomBandHeight - 0.01f);
  EXPECT_LE(hint.Right(), 540.0f);

  // The level number ends a clear gap before the badge, and the badge one before the bar's first button.
  const float numberEnd = Bounds(levelText).x + static_cast<float>(fonts.Measure("Level 100", 30, FontWeight::Bold).x);
  EXPECT_GE(Bounds(badge).x - numberEnd, 12.0f);
  float firstButton = 540.0f;
  for (const auto* b : {"BtnHome", "BtnPlayAgain", "BtnLevelMenu"})
    for (const Transform* t : bar.transform().Children())
      if (t->Owner().Name() == b) firstButton = std::min(firstButton, Bounds(t->Owner()).x);
  EXPECT_GE(firstButton - Bounds(badge).Right(), 12.0f);
  // The ink panel and the line counter share a row without touching; the tip fits its line.
  EXPECT_GE(Bounds(lines).x - Bounds(ink).Right(), 6.0f);
  EXPECT_LE(Bounds(ink).Bottom(), Bounds(tip).y);
  const UiText& tipText = *c.teaching->tipText.Get();
  ASSERT_GT(tipText.minFontSize, 0.0f) << "the line shrinks to fit";
  EXPECT_LE(static_cast<float>(fonts.Measure(level.tip, static_cast<int>(tipText.minFontSize), FontWeight::Regular).x),
            Bounds(Parent(tipText.Owner())).width);
  EXPECT_LE(Bounds(Parent(tipText.Owner())).width, Bounds(tip).width - 16.0f);
  EXPECT_LE(static_cast<float>(fonts.Measure("LINES: 10", 20, FontWeight::Bold).x), Bounds(lines).width - 12.0f);

  // The bands' edges in the world, for the level designer, match where the camera puts them.
  const Canvas* canvas = Canvas::ActiveCanvases().back();
  Camera* camera = Camera::Main();
  EXPECT_NEAR(camera->ScreenToWorldPoint(canvas->CanvasToScreen({270, LevelHud::kTopBandHeight})).y,
              LevelHud::TopBandLowestWorldY(), 0.01f);
  EXPECT_NEAR(camera->ScreenToWorldPoint(canvas->CanvasToScreen({270, 960 - LevelHud::kBottomBandHeight})).y,
              LevelHud::BottomBandHighestWorldY(), 0.01f);
  EXPECT_NEAR(LevelHud::TopBandLowestWorldY(), 4.67f, 0.01f);
  EXPECT_NEAR(LevelHud::BottomBandHighestWorldY(), -4.49f, 0.01f);
}

}  // namespace
}  // namespace ink::test
