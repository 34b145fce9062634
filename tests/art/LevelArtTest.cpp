/*
 * Builds the level's props with their art builders and checks layers, sizes, motion, shared
 * pictures and log output. Most tests run without a renderer and inspect the object tree through
 * GraphicsUnder(), or rasterise single pictures on the processor. LevelArtDrawTest attaches an
 * offscreen renderer and reads back a pixel of a composed scene. Many checks find parts by name,
 * such as Head, WingL or Waves, so these names tie the builders to the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/BackdropArt.h"
#include "art/BallArt.h"
#include "art/BeeArt.h"
#include "art/BlockArt.h"
#include "art/BoxArt.h"
#include "art/DogArt.h"
#include "art/HintArt.h"
#include "art/HiveArt.h"
#include "art/InkArt.h"
#include "art/PuffArt.h"
#include "art/WaterArt.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

// Gives the message of the first entry above Info, or an empty string when there is none; tests
// compare with "" so that a failure prints the complaint itself.
std::string FirstProblem(const LogCapture& log) {
  for (const LogEntry& e : log.Entries())
    if (e.level != LogLevel::Info) return e.message;
  return "";
}

// Adds the object's own graphics and then those of its children, depth first. It relies on
// GetComponents appending to the list rather than replacing it.
void CollectGraphics(SceneObject& o, std::vector<Graphic*>& out) {
  o.GetComponents(out);
  for (Transform* child : o.transform().Children()) CollectGraphics(child->Owner(), out);
}

std::vector<Graphic*> GraphicsUnder(SceneObject& o) {
  std::vector<Graphic*> out;
  CollectGraphics(o, out);
  return out;
}

// Headless: no renderer is attached, so nothing is rasterised; the builders must not need one.
class LevelArtTest : public EngineHarness {};

// The name labels the object and also becomes the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BuilderCase {
  const char* name;
  std::function<void(SceneObject&)> build;
  int sortingLayer;
};

class Builders : public LevelArtTest, public ::testing::WithParamInterface<BuilderCase> {};

TEST_P(Builders, BuildGraphicsOnTheirLayerWithoutComplaint) {
  const BuilderCase& c = GetParam();
  SceneObject* o = Create(c.name);
  c.build(*o);
  StepSeconds(0.5);  // animators and effects run a while
  const std::vector<Graphic*> graphics = GraphicsUnder(*o);
  // Without this, a builder that made nothing would pass the layer check below with no graphic to
  // look at.
  ASSERT_FALSE(graphics.empty());
  // One stray part on another layer would be drawn in front of or behind the wrong things, so each
  // graphic is checked, not just the first.
  for (Graphic* g : graphics) EXPECT_EQ(g->sortingLayer, c.sortingLayer) << c.name;
  EXPECT_EQ(FirstProblem(log()), "");
}

// Blocks appear once per look and in very different proportions, and the puff once for each kind
// of unit. A new builder is covered by adding a row with its layer.
INSTANTIATE_TEST_SUITE_P(
    EveryProp, Builders,
    ::testing::Values(
        BuilderCase{"Bee", [](SceneObject& o) { BeeArt::Build(o); }, SortingLayers::kBees},
        BuilderCase{"Hive", [](SceneObject& o) { HiveArt::Build(o); }, SortingLayers::kProps},
        BuilderCase{"Grass", [](SceneObject& o) { BlockArt::Build(o, {3.0f, 0.8f}, "grass"); }, SortingLayers::kBlocks},
        BuilderCase{"Stone", [](SceneObject& o) { BlockArt::Build(o, {0.4f, 6.0f}, "stone"); }, SortingLayers::kBlocks},
        BuilderCase{"Wood", [](SceneObject& o) { BlockArt::Build(o, {10.0f, 0.4f}, "wood"); }, SortingLayers::kBlocks},
        BuilderCase{"Water", [](SceneObject& o) { WaterArt::Build(o, {4.0f, 1.5f}); }, SortingLayers::kWater},
        BuilderCase{"Box", [](SceneObject& o) { BoxArt::Build(o, {1.0f, 1.0f}); }, SortingLayers::kProps},
        BuilderCase{"Ball", [](SceneObject& o) { BallArt::Build(o, 0.45f); }, SortingLayers::kProps},
        BuilderCase{"DogPuff", [](SceneObject& o) { PuffArt::Build(o, true); }, SortingLayers::kEffects},
        BuilderCase{"BeeSplash", [](SceneObject& o) { PuffArt::Build(o, false); }, SortingLayers::kEffects},
        BuilderCase{"Hint", [](SceneObject& o) { HintArt::Build(o, {{{0, 0}, {2, 1}, {3, -1}}, {{-2, 2}}}); },
                    SortingLayers::kHint}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelArtTest, BlocksStayInsideTheirBoxAtAnySize) {
  // Covers the smallest square, long thin strips both ways, a large square and an uneven size,
  // where tiles or corner pieces are most likely to stick out.
  const Vec2 sizes[] = {{0.4f, 0.4f}, {10.0f, 0.4f}, {0.4f, 10.0f}, {10.0f, 10.0f}, {1.3f, 2.7f}};
  for (const char* look : {"grass", "stone", "wood"})
    for (Vec2 size : sizes) {
      SceneObject* block = Create("Block");
      BlockArt::Build(*block, size, look);
      std::vector<SpriteRenderer*> sprites;
      for (Graphic* g : GraphicsUnder(*block))
        if (auto* s = dynamic_cast<SpriteRenderer*>(g); s && s->art) sprites.push_back(s);
      ASSERT_FALSE(sprites.empty()) << look;
      // Grass may lap a little over the sides and its blades poke up; nothing else leaves the collider's box.
      const float margin = std::string(look) == "grass" ? 0.2f : 0.06f;
      for (SpriteRenderer* s : sprites) {
        // Every painted pixel of the picture, at its centre, in the block's space.
        Vec2 pivot;
        // Sets the pivot as a fraction of the picture's size; the conversion to units below needs
        // it.
        const PixelImage image = s->art->Rasterize(&pivot);
        ASSERT_FALSE(image.Empty()) << look;
        const float ppu = s->art->PixelsPerUnit();
        // Goes from the sprite's space to the world and back into the block's, so the offset, turn
        // and scale of nested parts are all counted.
        const Affine2 toBlock = block->transform().LocalToWorld().Inverse() * s->transform().LocalToWorld();
        for (int row = 0; row < image.height; ++row)
          for (int col = 0; col < image.width; ++col) {
            if (image.At(col, row).a == 0) continue;
            // Rows count down from the top while y points up, hence height - row. For a 200 by 100
            // picture with its pivot at the middle and 100 pixels per unit, the pixel at column 0,
            // row 0 has its centre at (-0.995, 0.495).
            const Vec2 p{(float(col) + 0.5f - pivot.x * float(image.width)) / ppu,
                         (float(image.height - row) - 0.5f - pivot.y * float(image.height)) / ppu};
            const Vec2 q = toBlock.Apply(p);
            // Fatal, since one misplaced part would otherwise report a failure for each of its
            // pixels.
            ASSERT_LE(std::fabs(q.x), size.x * 0.5f + margin) << look << " " << size.x << "x" << size.y;
            ASSERT_LE(std::fabs(q.y), size.y * 0.5f + margin) << look << " " << size.x << "x" << size.y;
          }
      }
      // Removes the block at once, so the fifteen combinations do not pile up in the scene.
      Engine::Instance().DestroyImmediate(block);
    }
  EXPECT_EQ(FirstProblem(log()), "");
}

TEST_F(LevelArtTest, UnknownLooksAndEmptySizesAreLoggedNotFatal) {
  BlockArt::Build(*Create("Block"), {2, 1}, "marble");
  EXPECT_TRUE(log().ContainsSubstring("no block look 'marble'"));
  SceneObject* flat = Create("Water");
  // A width of zero leaves no area to fill: the object itself remains but must receive no
  // graphics.
  WaterArt::Build(*flat, {0.0f, 1.0f});
  EXPECT_TRUE(GraphicsUnder(*flat).empty());
  BackdropArt::Build("lava", {10.0f, 17.8f});
  EXPECT_TRUE(log().ContainsSubstring("no theme 'lava'"));
}

TEST_F(LevelArtTest, BeeHangsEveryPartUnderItsHeadAndFlapsItsWings) {
  SceneObject* bee = Create("Bee");
  SceneObject* head = BeeArt::Build(*bee);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->transform().Parent(), &bee->transform());
  // Everything drawn turns with the head.
  EXPECT_TRUE(bee->GetComponent<Graphic>() == nullptr);
  // Equal counts mean that no graphic hangs beside the head, where it would stay behind when the
  // head turns.
  EXPECT_EQ(GraphicsUnder(*bee).size(), GraphicsUnder(*head).size());

  Transform* wing = head->transform().Find("WingL");
  ASSERT_NE(wing, nullptr);
  // Samples eight frames in a row and compares the extremes, so the test does not depend on where
  // in the flap it starts.
  std::vector<float> angles;
  for (int i = 0; i < 8; ++i) {
    StepFrames(1);
    angles.push_back(wing->LocalRotation());
  }
  EXPECT_GT(*std::max_element(angles.begin(), angles.end()) - *std::min_element(angles.begin(), angles.end()), 10.0f);
}

TEST_F(LevelArtTest, PooledClonesShareTheirPictures) {
  // Made as a template, the source from which the units are cloned, as a pool would do.
  SceneObject* bee = engine().CreateTemplate("Bee");
  BeeArt::Build(*bee);
  SceneObject* a = engine().Instantiate(*bee);
  SceneObject* b = engine().Instantiate(*bee);
  auto body = [](SceneObject* o) {
    return o->transform().Find("Head")->Find("Body")->Owner().GetComponent<SpriteRenderer>()->art;
  };
  ASSERT_NE(body(a), nullptr);
  // Pointer comparison: clones must refer to the same picture as each other and as the template,
  // not to equal copies.
  EXPECT_EQ(body(a), body(b));
  EXPECT_EQ(body(a), body(bee));
  // A second build (a second level) reuses the first picture as well.
  EXPECT_EQ(body(a).get(), [&] {
    // Built from scratch rather than cloned, so sharing here has to come from the builder itself.
    SceneObject* other = Create("Bee");
    BeeArt::Build(*other);
    return body(other).get();
  }());
}

TEST_F(LevelArtTest, DeathEffectPlaysEachTimeItsUnitIsSwitchedOn) {
  for (bool isDog : {true, false}) {
    SceneObject* vfx = engine().CreateTemplate(isDog ? "DogDieVFX" : "BeeDieVFX");
    PuffArt::Build(*vfx, isDog);
    SceneObject* unit = engine().Instantiate(*vfx);
    auto* fx = unit->GetComponent<ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    // A looping effect would not end, and the IsPlaying() check further down would fail.
    EXPECT_FALSE(fx->looping);
    StepFrames(1);
    EXPECT_GT(fx->ParticleCount(), 0);
    StepSeconds(1.5);
    EXPECT_FALSE(fx->IsPlaying());  // a one-shot burst, done
    // Switching off and on again stands for reuse from a pool: the burst must start afresh without
    // a new instance.
    unit->SetActive(false);
    unit->SetActive(true);
    StepFrames(1);
    EXPECT_GT(fx->ParticleCount(), 0) << (isDog ? "dog" : "bee");
  }
}

TEST_F(LevelArtTest, WaterSurfaceMoves) {
  SceneObject* water = Create("Water");
  WaterArt::Build(*water, {3.0f, 1.0f});
  Transform* waves = water->transform().Find("Waves");
  ASSERT_NE(waves, nullptr);
  // More than one crest is needed for a surface; the first one then serves as the sample.
  ASSERT_GT(waves->ChildCount(), 1u);
  Transform* crest = waves->Child(0);
  StepFrames(1);
  // Taken after one frame, so the comparison is between two animated moments and not with the
  // state left by the builder.
  const float before = crest->LocalScale().y;
  StepSeconds(0.5);
  EXPECT_GT(std::fabs(crest->LocalScale().y - before), 0.05f);
  // Its top stays at the pool's top, within the wavelets' height.
  EXPECT_NEAR(waves->LocalPosition().y, 0.5f, 0.15f);
}

TEST_F(LevelArtTest, HintFollowsTheStrokesGivenInTheWorld) {
  SceneObject* parent = Create("Level");
  // The parent is moved off the origin so that world and local coordinates differ. A builder that
  // used the stroke's points as local ones would draw everything shifted by (1, 2).
  parent->transform().SetLocalPosition({1.0f, 2.0f});
  SceneObject* hint = Create("Turtorial", &parent->transform());
  const std::vector<Vec2> stroke{{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}};
  HintArt::Build(*hint, {stroke});
  std::vector<LineRenderer*> lines;
  for (Graphic* g : GraphicsUnder(*hint))
    if (auto* l = dynamic_cast<LineRenderer*>(g)) lines.push_back(l);
  ASSERT_GT(lines.size(), 2u);  // dashes, not one line
  float covered = 0.0f;
  for (LineRenderer* l : lines) {
    // Line points are stored in the line's own space and must be brought to the world before being
    // compared with the stroke.
    const Affine2 toWorld = l->transform().LocalToWorld();
    for (int i = 0; i < l->PositionCount(); ++i) {
      const Vec2 p = toWorld.Apply(l->GetPosition(i));
      // On the stroke: along y = 0 for x in 0..2, or along x = 2 for y in 0..2.
      const bool onFirst = std::fabs(p.y) < 1e-3f && p.x > -1e-3f && p.x < 2.001f;
      // The small tolerance allows for rounding. A dash that cut the corner at (2, 0) would have
      // points on neither leg and fail.
      const bool onSecond = std::fabs(p.x - 2.0f) < 1e-3f && p.y > -1e-3f && p.y < 2.001f;
      EXPECT_TRUE(onFirst || onSecond) << p.x << ", " << p.y;
      // Adds up the length between neighbouring points of the same line; the gaps between dashes
      // are not counted.
      if (i > 0) covered += Vec2::Distance(l->GetPosition(i - 1), l->GetPosition(i));
    }
  }
  // The path is 2 + 2 = 4 long, so more than 1.6 must be covered by dashes.
  EXPECT_GT(covered, 4.0f * 0.4f);  // the dashes cover a good share of the path, counting both layers
  // The start mark has to sit on the stroke's first point, measured in the world despite the
  // shifted parent.
  Transform* start = hint->transform().Find("Stroke0")->Find("Start");
  EXPECT_NEAR(start->Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(start->Position().y, 0.0f, 1e-4f);

  SceneObject* none = Create("Turtorial");
  // No strokes is valid input: nothing is drawn and nothing is logged.
  HintArt::Build(*none, {});
  EXPECT_TRUE(GraphicsUnder(*none).empty());
  EXPECT_EQ(FirstProblem(log()), "");
}

TEST_F(LevelArtTest, InkIsDeepAndVariesAlongTheLine) {
  const Gradient g = InkArt::LineGradient();
  EXPECT_FALSE(g.IsConstant());
  // Samples both ends and two places between, since a gradient could be dark at its ends and still
  // turn pale in the middle.
  for (float t : {0.0f, 0.3f, 0.6f, 1.0f}) {
    const Color c = g.Evaluate(t);
    EXPECT_LT(c.r + c.g + c.b, 0.9f);  // dark enough to read over any sky
    EXPECT_GT(c.b, c.r);               // an ink blue, not grey
    EXPECT_FLOAT_EQ(c.a, 1.0f);
  }
}

// With a renderer: every picture rasterises, and a dog shows at its place over the sky.
class LevelArtDrawTest : public EngineHarness {
 protected:
  // The renderer has to exist before it is given to the render system, and the system is added to
  // the engine before any frame is stepped. The camera carries the MainCamera tag and is kept for
  // turning world positions into pixels.
  void SetUp() override {
    renderer_ = Renderer::CreateOffscreen(540, 960, INK_FONT_DIR);
    ASSERT_NE(renderer_, nullptr);
    system_.SetRenderer(renderer_.get());
    engine().AddSystem(&system_);
    SceneObject* cam = Create("Main Camera");
    cam->SetTag("MainCamera");
    camera_ = cam->AddComponent<Camera>();
  }
  // The engine holds a pointer to a member of this fixture, so the system must be taken out before
  // the fixture is destroyed.
  void TearDown() override { engine().RemoveSystem(&system_); }

  // Turns a world position into a screen pixel and reads it; when the renderer returns no pixel,
  // the result is all zeros.
  SDL_Color PixelAt(Vec2 world) {
    const Vec2 s = camera_->WorldToScreenPoint(world);
    return renderer_->ReadPixel(int(s.x), int(s.y)).value_or(SDL_Color{0, 0, 0, 0});
  }

  // Declared before the render system, which holds a plain pointer to it: members are destroyed in
  // reverse order, so the system goes first.
  std::unique_ptr<Renderer> renderer_;
  RenderSystem system_;
  Camera* camera_ = nullptr;
};

TEST_F(LevelArtDrawTest, AWholeSceneDrawsWithoutErrors) {
  // The backdrop is sized from the camera's view, so it needs the camera made in SetUp.
  BackdropArt::Build("snow", camera_->ViewSize());
  SceneObject* dog = Create("Dog");
  dog->transform().SetLocalPosition({-2.0f, 0.0f});
  DogArt::Build(*dog, "husky", false);
  SceneObject* block = Create("Block");
  block->transform().SetLocalPosition({0.0f, -1.0f});
  BlockArt::Build(*block, {8.0f, 1.0f}, "stone");
  BeeArt::Build(*Create("Bee"));
  HiveArt::Build(*Create("Hive"));
  BallArt::Build(*Create("Ball"), 0.4f);
  WaterArt::Build(*Create("Water"), {2.0f, 1.0f});
  StepFrames(2);
  EXPECT_EQ(FirstProblem(log()), "");
  // The husky's grey back, where a plain sky would be pale blue.
  const SDL_Color back = PixelAt({-2.2f, -0.08f});
  // The dog stands at x = -2 facing right, so the probe at -2.2 falls behind its middle. Red below
  // 170 rules out a pale sky.
  EXPECT_LT(back.r, 170);
  // Red and green close together mean a greyish colour; the small allowance takes in shading and
  // smoothed edges.
  EXPECT_LT(std::abs(int(back.r) - int(back.g)), 30);
}

}  // namespace
}  // namespace ink::test
