#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gameplay/LevelFixture.h"
#include "gameplay/LevelTeaching.h"
#include "gameplay/LinesGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink::test {
namespace {

// The first level with a tip: it has both the tracing hand and the tip line.
class LevelTeachingTest : public LevelFixture {
 protected:
  static LevelFile Teaching() {
    LevelFile level = Flat(100, 2);
    level.tip = "Draw a line over the pup to keep the bees off";
    level.hint = {{{-1.5f, -2.0f}, {0.0f, -0.8f}, {1.5f, -2.0f}}, {{-1, 2}, {1, 2}}};
    return level;
  }
  LevelTeaching& Teach() { return *Controller().teaching.Get(); }
  // Where the tip line is on the screen.
  Vec2 TipCentre() {
    SceneObject& tip = *Teach().tipLine.Get();
    const UiRect r = tip.GetComponent<RectLayout>()->CanvasBounds();
    const Canvas* canvas = Canvas::ActiveCanvases().back();
    return canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  // Waits for the scene to load afresh after a replay was asked for.
  void WaitForReload(Ref<GameDrawController> before) {
    for (int i = 0; i < 600 && before; ++i) StepFrames(1);
    ASSERT_FALSE(before) << "the level loaded afresh";
    StepFrames(1);
  }
};

enum class Way { FirstAttempt, LossReplay, PlayAgain, AlreadyWon };
struct WayCase {
  const char* name;
  Way way;
  bool shown;
};
void PrintTo(const WayCase& c, std::ostream* os) { *os << c.name; }

class LevelTeachingRule : public LevelTeachingTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(LevelTeachingRule, OnlyAFirstAttemptShowsTheHandAndTheTip) {
  const WayCase& c = GetParam();
  if (c.way == Way::AlreadyWon) {
    LevelManager::GetInstance()->DoneLevel(5, 3);
    Load(Teaching(), 5);
  } else {
    Load(Teaching());
  }
  if (c.way == Way::LossReplay) {
    Draw(Row(10, 3.0f));
    Draw(Row(10, 2.0f));
    Controller().isLoss = true;
    WaitForReload(&Controller());
  } else if (c.way == Way::PlayAgain) {
    Controller().ActionPlayAgain();
    WaitForReload(&Controller());
  }
  EXPECT_EQ(Teach().HandShown(), c.shown);
  EXPECT_EQ(Teach().TipShown(), c.shown);
  EXPECT_EQ(Teach().tipText->text, "Draw a line over the pup to keep the bees off");
}

INSTANTIATE_TEST_SUITE_P(Attempts, LevelTeachingRule,
                         ::testing::Values(WayCase{"first attempt", Way::FirstAttempt, true},
                                           WayCase{"replay after a loss", Way::LossReplay, false},
                                           WayCase{"play again", Way::PlayAgain, false},
                                           WayCase{"a level already won", Way::AlreadyWon, false}));

TEST_F(LevelTeachingTest, TheHandIsOnlyOnLevelOneAndTheTipOnlyWhereTheLevelHasOne) {
  LevelFile second = Teaching();
  second.level = 2;
  second.tip.clear();
  Load(second);
  EXPECT_FALSE(Controller().teaching->hand);
  EXPECT_FALSE(Teach().TipShown());
}

TEST_F(LevelTeachingTest, TheFirstPressSendsBothAwayForTheRestOfThePlay) {
  Load(Teaching());
  ASSERT_TRUE(Teach().HandShown());
  StepSeconds(1.0);
  EXPECT_TRUE(Teach().HandShown()) << "it loops until the player presses";
  Draw(Row(10, 3.0f));
  EXPECT_FALSE(Teach().HandShown());
  EXPECT_FALSE(Teach().TipShown());
  StepSeconds(2.0);
  EXPECT_FALSE(Teach().HandShown());
  EXPECT_FALSE(Teach().TipShown());
}

// The level often starts under a large banner: the tip must still be there when the player gets to it, however
// long that takes and whatever is pressed first that does not begin a stroke.
TEST_F(LevelTeachingTest, BothWaitForTheFirstStrokePastTimeAndPressesOnButtons) {
  Load(Teaching());
  StepSeconds(30.0);
  EXPECT_TRUE(Teach().TipShown());
  EXPECT_TRUE(Teach().HandShown());
  SceneObject* menu = engine().FindByName("BtnLevelMenu");
  ASSERT_NE(menu, nullptr);
  const UiRect r = menu->GetComponent<RectLayout>()->CanvasBounds();
  const Vec2 at = Canvas::ActiveCanvases().back()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  PressAt(at);
  StepFrames(1);
  Release(at);
  StepFrames(2);
  EXPECT_TRUE(Teach().TipShown()) << "the button took the press";
  EXPECT_TRUE(Teach().HandShown());
  EXPECT_EQ(Drawer().listLine.size(), 0u);
}

// A stroke drawn through the hand, and one begun on the tip line, come out as they do without the teaching (on a
// replay of the same level). One of each a test: a replay lasts until the next start of play.
class TeachingStrokes : public LevelTeachingTest {
 protected:
  struct Drawn {
    std::vector<Vec2> points;
    int strokesLeft = 0;
  };
  Drawn Play(bool fromTip) {
    StepSeconds(0.3);  // the hand has grown in at the stroke's start
    if (fromTip) {
      const Vec2 tip = TipCentre();
      PressAt(tip);
      StepFrames(1);
      for (float dx : {30.0f, 60.0f, 90.0f}) {
        MoveTo(tip + Vec2{dx, 0.0f});
        StepFrames(1);
      }
      Release(tip + Vec2{90.0f, 0.0f});
      StepFrames(1);
    } else {
      Draw({{-1.5f, -2.0f}, {-1.1f, -1.5f}, {-0.6f, -1.0f}, {0.0f, -0.8f}, {0.6f, -1.0f}, {1.1f, -1.5f},
          {1.5f, -2.0f}});
    }
    Drawn d;
    if (!Drawer().listLine.empty())
      if (LinesGame* line = Drawer().listLine.back().Get()) d.points = line->points;
    d.strokesLeft = Drawer()._countDrawLine;
    return d;
  }
  void Compare(bool fromTip) {
    Load(Teaching());
    ASSERT_TRUE(Teach().HandShown());
    ASSERT_TRUE(Teach().TipShown());
    const Drawn shown = Play(fromTip);
    Controller().ActionPlayAgain();
    WaitForReload(&Controller());
    ASSERT_FALSE(Teach().HandShown());
    ASSERT_FALSE(Teach().TipShown());
    const Drawn hidden = Play(fromTip);
    ASSERT_GE(shown.points.size(), 2u);
    ASSERT_EQ(shown.points.size(), hidden.points.size());
    for (size_t i = 0; i < shown.points.size(); ++i) {
      EXPECT_NEAR(shown.points[i].x, hidden.points[i].x, 1e-4f) << i;
      EXPECT_NEAR(shown.points[i].y, hidden.points[i].y, 1e-4f) << i;
    }
    EXPECT_EQ(shown.strokesLeft, 1);
    EXPECT_EQ(hidden.strokesLeft, 1);
  }
};

TEST_F(TeachingStrokes, AStrokeThroughTheHandIsDrawnAsWithoutIt) { Compare(false); }
TEST_F(TeachingStrokes, AStrokeBegunOnTheTipLineIsDrawnAsWithoutIt) { Compare(true); }

}  // namespace
}  // namespace ink::test
