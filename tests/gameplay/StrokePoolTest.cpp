#include <gtest/gtest.h>

#include <vector>

#include "gameplay/LinesGame.h"
#include "gameplay/LevelFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/LineRenderer.h"

namespace ink::test {
namespace {

using StrokePoolTest = LevelFixture;

// The strokes under the drawer, switched on or not: every object a stroke can be.
size_t StrokeObjects(LinesDrawer& drawer) { return drawer.transform().Children().size(); }

// The point colliders a stroke has in the physics world.
int BuiltPointColliders(const LinesGame& line) {
  int built = 0;
  for (const auto& component : line.Owner().Components())
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(component.get()))
      if (circle->IsActiveAndEnabled() && circle->IsBuilt()) ++built;
  return built;
}

// What a stroke is once drawn and left to fall for a second.
struct Landed {
  int points = 0;
  int pointColliders = 0;
  int meshVertices = 0;
  Vec2 position;
  float rotation = 0.0f;
};

TEST_F(StrokePoolTest, StrokesAreTheOnesMadeAtLoadAndResetMakesBackWhatItDestroyed) {
  Load(Flat(100, 2));
  const size_t made = StrokeObjects(Drawer());
  EXPECT_EQ(made, 2u) << "one object per stroke the level allows";
  Draw(Row(10, 3.0f));
  EXPECT_EQ(StrokeObjects(Drawer()), made) << "the stroke was one of them";
  Drawer().ResetDrawLineGame();
  EXPECT_EQ(StrokeObjects(Drawer()), made) << "the destroyed stroke is made again at once";
  Draw(Row(10, 3.0f));
  Draw(Row(10, 0.5f));
  EXPECT_EQ(Drawer().listLine.size(), 2u);
  EXPECT_EQ(StrokeObjects(Drawer()), made);
}

// A tap hands its stroke back, and the next stroke drawn is that object: it must land exactly where a stroke
// drawn on a level never tapped lands, with no collider, point or mesh piece left from the tap.
TEST_F(StrokePoolTest, AStrokeDrawnAfterATapIsAFreshStroke) {
  const std::vector<Vec2> stroke = Row(12, 2.0f, 0.2f, -3.0f);
  auto play = [&](bool tapFirst) {
    Load(Flat(100, 2));
    Ref<LinesGame> tapped;
    if (tapFirst) {
      Draw({{2.0f, 1.0f}}, /*release=*/false);
      tapped = Drawer().currentLine;
      Release(Screen({2.0f, 1.0f}));
      StepFrames(1);
      EXPECT_TRUE(Drawer().listLine.empty());
    } else {
      StepFrames(2);  // the frames a tap takes, so both plays draw on the same frame
    }
    Draw(stroke);
    EXPECT_EQ(Drawer().listLine.size(), 1u);
    LinesGame& line = *Drawer().listLine[0].Get();
    if (tapFirst) {
      EXPECT_EQ(&line, tapped.Get()) << "the tapped stroke is the next one drawn";
    }
    StepSeconds(1.0);
    return Landed{line.pointsCount, BuiltPointColliders(line), line.lineRenderer->MeshVertexCount(),
                  line.transform().Position(), line.transform().Rotation()};
  };
  const Landed fresh = play(false);
  const Landed afterTap = play(true);
  EXPECT_EQ(fresh.points, 12);
  EXPECT_EQ(afterTap.points, fresh.points);
  EXPECT_EQ(fresh.pointColliders, 12);
  EXPECT_EQ(afterTap.pointColliders, fresh.pointColliders);
  EXPECT_EQ(afterTap.meshVertices, fresh.meshVertices);
  EXPECT_EQ(afterTap.position, fresh.position);
  EXPECT_EQ(afterTap.rotation, fresh.rotation);
}

}  // namespace
}  // namespace ink::test
