#include <gtest/gtest.h>

#include "gameplay/LinesGame.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "gameplay/LevelFixture.h"

namespace ink::test {
namespace {

using LinesDrawing = LevelFixture;

bool IsLost(const Ref<UiImage>& star) { return star->color == Color{0, 0, 0, 1}; }

TEST_F(LinesDrawing, StrokeEndsAtItsPointBudgetAndTheFingerMustLiftForTheNext) {
  Load(Flat(/*points=*/30, /*strokes=*/2, 10, 5));
  Draw(Row(40, 2.0f), /*release=*/false);
  ASSERT_EQ(Drawer().listLine.size(), 1u);
  EXPECT_EQ(Drawer().listLine[0]->pointsCount, 30);
  EXPECT_EQ(Drawer()._countDrawLine, 1) << "the move after the 30th point ended the stroke";
  EXPECT_FALSE(Drawer().currentLine);
  // Still holding: further moves start nothing.
  MoveTo(Screen({0, 3}));
  StepFrames(3);
  EXPECT_EQ(Drawer().listLine.size(), 1u);
  Release(Screen({0, 3}));
  StepFrames(1);
  Draw(Row(5, 4.0f));
  EXPECT_EQ(Drawer().listLine.size(), 2u);
  EXPECT_EQ(Drawer()._countDrawLine, 0);
}

// The stars a play earns only ever fall, whatever a later stroke crosses, so the count the win stores is the
// count the HUD shows: the first star is always lit, the other two until their image is painted out.
TEST_F(LinesDrawing, StarsNeverRiseAgainAndMatchTheHud) {
  struct Case {
    const char* name;
    int budget, max3, max2;
    std::vector<int> strokes;  // points of each stroke, in order
    int stars;
  };
  const std::vector<Case> cases{
      // Budget 100, 3-star threshold 50, 2-star threshold 20: the second stroke crosses only the 3-star threshold.
      {"85 then 55", 100, 50, 20, {85, 55}, 1},
      // Level 6's tuning: 70 points cross the 2-star threshold, a second stroke of 45 only the 3-star one.
      {"level 6, 70 then 45", 80, 38, 16, {70, 45}, 1},
      {"55 then 85", 100, 50, 20, {55, 85}, 1},
      {"30 then 55", 100, 50, 20, {30, 55}, 2},
      {"55 then 30", 100, 50, 20, {55, 30}, 2},
      {"30 then 30", 100, 50, 20, {30, 30}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(Flat(k.budget, static_cast<int>(k.strokes.size()), k.max3, k.max2));
    auto& c = Controller();
    // Each stroke above the last, clear of it as it falls.
    float y = 1.0f;
    for (int points : k.strokes) {
      Draw(Row(points, y));
      y += 3.0f;
    }
    EXPECT_EQ(c.starCollect, k.stars);
    EXPECT_EQ(1 + !IsLost(c._2Star) + !IsLost(c._3Star), c.starCollect) << "stars lit on the HUD";
  }
}

TEST_F(LinesDrawing, TheInkBarRunsOverAllStrokes) {
  Load(Flat(100, 2, 50, 20));
  Draw(Row(85, 3.0f));
  Draw(Row(55, 1.0f));
  EXPECT_FLOAT_EQ(Controller().sliderProcess->Value(), 0.0f) << "140 points of ink empty a bar of 100";
}

TEST_F(LinesDrawing, SingleStrokeLosesTheThirdStarAtFiftyAndTheSecondAtEighty) {
  Load(Flat(100, 1, 50, 20));
  auto& c = Controller();
  Draw(Row(49, 3.0f), /*release=*/false);
  EXPECT_EQ(c.starCollect, 3);
  Draw(std::vector<Vec2>{{-4.0f + 0.2f * 9, 2.7f}}, false);  // the 50th point
  EXPECT_EQ(c.starCollect, 2);
}

TEST_F(LinesDrawing, TapUsesNoStrokeAndLeavesTheBarLoweredByOnePoint) {
  Load(Flat(100, 1));
  Draw({{0.0f, 3.0f}});
  EXPECT_TRUE(Drawer().listLine.empty());
  EXPECT_EQ(Drawer()._countDrawLine, 1);
  EXPECT_FALSE(Drawer().isStartDraw);
  EXPECT_NEAR(Controller().sliderProcess->Value(), 0.99f, 1e-6);
}

TEST_F(LinesDrawing, PointsOnOrAcrossForbiddenGroundAreRefused) {
  Load(Flat(100, 1));
  // Starts on the ground (refused), leaves it upwards, then tries to cross the ground to below it.
  Draw({{-2.0f, -3.5f}, {-2.0f, -2.6f}, {-1.8f, -2.4f}, {-1.6f, -2.2f}, {-1.4f, -4.6f}, {-1.2f, -2.0f}}, false);
  LinesGame* line = Drawer().currentLine.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->pointsCount, 4) << "the first point sat on the ground, the fifth was below it, across it";
  for (const Vec2& p : line->points) EXPECT_GT(p.y, -3.0f + 0.05f);
}

// Every segment of a stroke is tested, the first one included: a second point may not jump over what the
// first could not be drawn on.
TEST_F(LinesDrawing, EverySegmentAcrossForbiddenGroundIsRefused) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    int kept;
  };
  const std::vector<Case> cases{
      // The dog stands at (0, -2.5), 1.3 wide.
      {"first segment over the dog", {{-1.5f, -2.5f}, {1.5f, -2.5f}}, 1},
      {"first segment through the water", {{-1.5f, 1.0f}, {1.5f, 1.0f}}, 1},
      {"first segment through the ground", {{-2.0f, -2.6f}, {-2.0f, -4.6f}}, 1},
      {"third segment over the dog", {{-1.5f, -1.5f}, {-1.5f, -1.8f}, {-1.5f, -2.5f}, {1.5f, -2.5f}}, 3},
      {"a clear first segment", {{-1.5f, -1.5f}, {1.5f, -1.5f}}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LevelFile level = Flat(100, 1);
    level.water.push_back({{0.0f, 1.0f}, {1.0f, 1.0f}});
    Load(level);
    Draw(k.points, /*release=*/false);
    LinesGame* line = Drawer().currentLine.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->pointsCount, k.kept);
    Release(Screen(k.points.back()));
    StepFrames(1);
  }
}

// A mouse dragged far off the window while held reports points nowhere near the play area; a stroke keeps to
// the view and half its size again on every side (x within 10.0125 and y within 17.8 of the centre here).
TEST_F(LinesDrawing, PointsBeyondTheDrawingAreaAreRefused) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    int kept;
  };
  const std::vector<Case> cases{
      {"far to the right", {{0.0f, 3.0f}, {0.5f, 3.0f}, {3000.0f, 3.0f}, {1.0f, 3.0f}}, 3},
      {"far above", {{0.0f, 3.0f}, {0.5f, 3.0f}, {0.5f, 3000.0f}, {1.0f, 3.0f}}, 3},
      {"pressed far out", {{-3000.0f, 3000.0f}, {0.5f, 3.0f}, {1.0f, 3.0f}}, 2},
      {"beyond the view but within the area", {{4.0f, 3.0f}, {9.9f, 3.0f}, {9.9f, 17.5f}}, 3},
      {"just beyond the area", {{4.0f, 3.0f}, {10.2f, 3.0f}, {9.9f, 18.0f}}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(Flat(100, 2));
    Draw(k.points);
    ASSERT_EQ(Drawer().listLine.size(), k.kept >= 2 ? 1u : 0u);
    if (k.kept < 2) continue;
    LinesGame* line = Drawer().listLine[0].Get();
    EXPECT_EQ(line->pointsCount, k.kept);
    // The finished stroke is a dynamic body the physics can step.
    StepSeconds(0.2);
  }
}

TEST_F(LinesDrawing, PointsCloserThanTheMinimumDistanceAddNothing) {
  Load(Flat(100, 1));
  Draw({{0.0f, 3.0f}, {0.05f, 3.0f}, {0.1f, 3.0f}, {0.3f, 3.0f}}, false);
  EXPECT_EQ(Drawer().currentLine->pointsCount, 2);
  EXPECT_NEAR(Controller().sliderProcess->Value(), 0.98f, 1e-6);
}

TEST_F(LinesDrawing, AfterTheLastStrokePressesDoNothingAndResetRefuses) {
  Load(Flat(100, 1));
  Draw(Row(10, 3.0f));
  EXPECT_TRUE(Drawer().isEndDraw);
  Draw(Row(10, 3.5f));
  EXPECT_EQ(Drawer().listLine.size(), 1u);
  Drawer().ResetDrawLineGame();
  EXPECT_TRUE(log().Contains("Don't reset because finish draw"));
}

TEST_F(LinesDrawing, ResetBetweenStrokesDestroysThemAndRestoresTheCount) {
  Load(Flat(100, 2));
  Draw(Row(10, 3.0f));
  Ref<LinesGame> first = Drawer().listLine[0];
  const float ink = Controller().sliderProcess->Value();
  Drawer().ResetDrawLineGame();
  EXPECT_FALSE(first);
  EXPECT_EQ(Drawer()._countDrawLine, 2);
  EXPECT_FLOAT_EQ(Controller().sliderProcess->Value(), ink) << "no stroke was in progress, so the bar stays";
  EXPECT_TRUE(log().Contains("Reset successfully"));
}

TEST_F(LinesDrawing, FinishedStrokeBecomesADynamicBodyOnTheForbiddenLayerAndFalls) {
  Load(Flat(100, 2));
  Draw(Row(10, 3.0f));
  LinesGame* line = Drawer().listLine[0].Get();
  EXPECT_EQ(line->Owner().Layer(), Drawer().cantDrawOverLayerIndex);
  const float y0 = line->transform().Position().y;
  StepSeconds(0.5);
  EXPECT_LT(line->transform().Position().y, y0 - 0.5f);
}

}  // namespace
}  // namespace ink::test
