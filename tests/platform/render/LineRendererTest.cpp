#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Geometry.h"
#include "platform/render/LineRenderer.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

using LineRendererTest = EngineHarness;

// 100 pixels per unit, no offset and y kept upwards: vertex positions read as local units times 100.
const Affine2 kHundred{100, 0, 0, 100, 0, 0};

Geometry Build(LineRenderer& line) {
  Geometry g;
  line.WriteVertices(kHundred, g);
  return g;
}

TEST_F(LineRendererTest, AppendingAPointKeepsTheMeshBuiltSoFar) {
  auto* line = Create("stroke")->AddComponent<LineRenderer>();
  line->Reserve(64);
  Geometry previous;
  for (int i = 0; i < 12; ++i) {
    line->SetPositionCount(i + 1);
    line->SetPosition(i, {0.3f * float(i), 0.5f * std::sin(float(i))});
    Geometry g = Build(*line);
    EXPECT_EQ(line->PositionCount(), i + 1);
    EXPECT_GT(g.VertexCount(), previous.VertexCount());
    // Everything but the tail (the last segments, joins and the end cap) is left as it was.
    if (i >= 3) {
      const int stable = previous.VertexCount() / 2;
      for (int v = 0; v < stable; ++v) {
        ASSERT_EQ(g.Vertices()[v].position.x, previous.Vertices()[v].position.x) << "point " << i << " vertex " << v;
        ASSERT_EQ(g.Vertices()[v].position.y, previous.Vertices()[v].position.y) << "point " << i << " vertex " << v;
      }
    }
    previous = std::move(g);
  }
  // Moving an early point rebuilds from there and the line follows it.
  line->SetPosition(1, {0.3f, 3.0f});
  const Geometry moved = Build(*line);
  float top = -1e9f;
  for (const SDL_Vertex& v : moved.Vertices()) top = std::max(top, v.position.y);
  EXPECT_GT(top, 290.0f);
}

TEST_F(LineRendererTest, WidthsAreAppliedAcrossTheLine) {
  const struct {
    float start;
    float end;
  } cases[] = {{0.5f, 0.5f}, {0.2f, 1.0f}, {1.0f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "widths " << c.start << " to " << c.end);
    auto* line = Create("stroke")->AddComponent<LineRenderer>();
    line->startWidth = c.start;
    line->endWidth = c.end;
    const Vec2 points[] = {{0, 0}, {2, 0}, {4, 0}};
    line->SetPositions(points);
    const Geometry g = Build(*line);
    // The half width at the two ends, measured on the solid vertices (soft ones lie half a pixel further out).
    float atStart = 0.0f, atEnd = 0.0f;
    for (const SDL_Vertex& v : g.Vertices()) {
      if (v.color.a == 0) continue;
      if (std::fabs(v.position.x - 0.0f) < 1e-3f) atStart = std::max(atStart, std::fabs(v.position.y));
      if (std::fabs(v.position.x - 400.0f) < 1e-3f) atEnd = std::max(atEnd, std::fabs(v.position.y));
    }
    EXPECT_NEAR(atStart, c.start * 50.0f - 0.5f, 0.05f);
    EXPECT_NEAR(atEnd, c.end * 50.0f - 0.5f, 0.05f);
    // Round caps reach beyond the end points by half the width (to within the cut of a small arc into segments).
    float left = 1e9f, right = -1e9f;
    for (const SDL_Vertex& v : g.Vertices()) {
      left = std::min(left, v.position.x);
      right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(left, -(c.start * 50.0f + 0.5f), 0.3f);
    EXPECT_NEAR(right, 400.0f + c.end * 50.0f + 0.5f, 0.3f);
  }
}

TEST_F(LineRendererTest, GradientColoursTheEndsAndFadesAlpha) {
  auto* line = Create("stroke")->AddComponent<LineRenderer>();
  line->SetWidth(0.3f);
  line->colorGradient = Gradient({{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}}, {{0.0f, 1.0f}, {1.0f, 0.2f}});
  const Vec2 points[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
  line->SetPositions(points);
  const Geometry g = Build(*line);
  auto solidNear = [&](Vec2 p) {
    for (const SDL_Vertex& v : g.Vertices())
      if (v.color.a > 0 && std::fabs(v.position.x - p.x) < 1e-3f && std::fabs(v.position.y - p.y) < 1e-3f) return v.color;
    ADD_FAILURE() << "no vertex at " << p.x << "," << p.y;
    return SDL_Color{};
  };
  const SDL_Color start = solidNear({0, 0}), end = solidNear({300, 100});
  EXPECT_EQ((std::array<int, 4>{start.r, start.g, start.b, start.a}), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ((std::array<int, 4>{end.r, end.g, end.b, end.a}), (std::array<int, 4>{0, 0, 255, 51}));
  // A third of the way along (the first corner) it is a third of the way from red to blue.
  const SDL_Color corner = solidNear({100, 100});
  EXPECT_NEAR(corner.r, 170, 1);
  EXPECT_NEAR(corner.b, 85, 1);
  EXPECT_NEAR(corner.a, 187, 1);
}

// A pooled stroke is cleared and drawn again, maybe at another zoom: it must build what a new line builds, not
// what its last mesh was built for.
TEST_F(LineRendererTest, AClearedLineBuildsWhatANewLineBuilds) {
  const Affine2 kHundredTen{110, 0, 0, 110, 0, 0};
  auto* used = Create("used")->AddComponent<LineRenderer>();
  used->Reserve(16);
  used->SetWidth(0.3f);
  const Vec2 before[] = {{0, 0}, {1, 0.5f}, {2, 0}, {2.5f, 1}, {3, 3}};
  used->SetPositions(before);
  Build(*used);
  used->Clear();
  EXPECT_EQ(used->PositionCount(), 0);
  EXPECT_EQ(used->MeshVertexCount(), 0);

  auto* fresh = Create("fresh")->AddComponent<LineRenderer>();
  fresh->SetWidth(0.3f);
  const Vec2 after[] = {{-1, 0}, {0, 1}, {1, 0}};
  for (LineRenderer* line : {used, fresh}) {
    line->SetPositionCount(3);
    for (int i = 0; i < 3; ++i) line->SetPosition(i, after[i]);
  }
  Geometry reused, made;
  used->WriteVertices(kHundredTen, reused);
  fresh->WriteVertices(kHundredTen, made);
  ASSERT_EQ(reused.VertexCount(), made.VertexCount());
  ASSERT_EQ(reused.Indices().size(), made.Indices().size());
  for (int v = 0; v < made.VertexCount(); ++v) {
    ASSERT_EQ(reused.Vertices()[v].position.x, made.Vertices()[v].position.x) << "vertex " << v;
    ASSERT_EQ(reused.Vertices()[v].position.y, made.Vertices()[v].position.y) << "vertex " << v;
    ASSERT_EQ(reused.Vertices()[v].color.a, made.Vertices()[v].color.a) << "vertex " << v;
  }
  EXPECT_TRUE(std::equal(reused.Indices().begin(), reused.Indices().end(), made.Indices().begin()));
}

// Every vertex, the soft edge's included, takes the gradient's colour where it lies along the line; the soft
// edge is clear and the solid part has the gradient's alpha.
TEST_F(LineRendererTest, EveryVertexTakesTheGradientWhereItLies) {
  auto* line = Create("stroke")->AddComponent<LineRenderer>();
  line->SetWidth(0.3f);
  line->colorGradient = Gradient({{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}}, {{0.0f, 1.0f}, {1.0f, 0.2f}});
  // A straight line, its points unevenly spaced: distance along it is x, 0 to 300 pixels.
  const Vec2 points[] = {{0, 0}, {0.2f, 0}, {1.1f, 0}, {1.3f, 0}, {2.5f, 0}, {3, 0}};
  line->SetPositions(points);
  const Geometry g = Build(*line);
  ASSERT_GT(g.VertexCount(), 0);
  int clear = 0;
  for (const SDL_Vertex& v : g.Vertices()) {
    SCOPED_TRACE(testing::Message() << "vertex at " << v.position.x << ", " << v.position.y);
    const float t = std::clamp(v.position.x / 300.0f, 0.0f, 1.0f);
    EXPECT_NEAR(v.color.r, 255.0f * (1.0f - t), 2.0f);
    EXPECT_NEAR(v.color.b, 255.0f * t, 2.0f);
    const float dx = v.position.x - std::clamp(v.position.x, 0.0f, 300.0f);
    const bool soft = std::sqrt(dx * dx + v.position.y * v.position.y) > 15.0f;  // solid to 14.5, soft at 15.5
    if (soft) {
      EXPECT_EQ(v.color.a, 0);
      ++clear;
    } else {
      EXPECT_NEAR(v.color.a, 255.0f * (1.0f - 0.8f * t), 2.0f);
    }
  }
  EXPECT_GT(clear, 0);
}

TEST_F(LineRendererTest, PositionOutOfRangeWarnsAndChangesNothing) {
  auto* line = Create("stroke")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(2, {5, 5});
  EXPECT_TRUE(log().ContainsSubstring("position 2 is out of range (count 2)"));
  EXPECT_EQ(line->GetPosition(1), (Vec2{0, 0}));
  EXPECT_EQ(line->PositionCount(), 2);
}

}  // namespace
}  // namespace ink::test
