#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteBaker.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

// Paints the whole play area through SDL itself, as a layer outside the batch would.
class DirectFill : public Graphic {
 public:
  void Draw(Renderer& renderer) override {
    SDL_SetRenderDrawColor(renderer.Sdl(), 0, 0, 255, 255);
    SDL_RenderFillRect(renderer.Sdl(), nullptr);
  }
};

// Draws through a camera into the headless renderer and reads the frame back, as a screenshot would.
class OffscreenDrawTest : public EngineHarness {
 protected:
  void SetUp() override {
    renderer_ = Renderer::CreateOffscreen(540, 960, INK_FONT_DIR);
    ASSERT_NE(renderer_, nullptr);
    system_.SetRenderer(renderer_.get());
    engine().AddSystem(&system_);
    SceneObject* cam = Create("Main Camera");
    cam->SetTag("MainCamera");
    camera_ = cam->AddComponent<Camera>();
    camera_->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override { engine().RemoveSystem(&system_); }

  std::array<int, 4> PixelAt(Vec2 world) {
    const Vec2 s = camera_->WorldToScreenPoint(world);
    const SDL_Color c = renderer_->ReadPixel(int(s.x), int(s.y)).value_or(SDL_Color{1, 2, 3, 4});
    return {c.r, c.g, c.b, c.a};
  }

  SceneObject* At(const std::string& name, Vec2 position) {
    SceneObject* o = Create(name);
    o->transform().SetLocalPosition(position);
    return o;
  }

  std::unique_ptr<Renderer> renderer_;
  RenderSystem system_;
  Camera* camera_ = nullptr;
};

TEST_F(OffscreenDrawTest, VectorSpriteShapeAndLineLandWhereTheCameraPutsThem) {
  auto art = std::make_shared<VectorArt>("green box");
  art->RoundedRect({0, 0}, {2, 2}, 0.3f, Color{0, 1, 0, 1});
  At("sprite", {2, 3})->AddComponent<SpriteRenderer>()->art = art;
  At("shape", {-2, -3})->AddComponent<ShapeRenderer>()->SetCircle(1.0f).SetColor({1, 0, 0, 1});
  auto* line = At("line", {0, -6})->AddComponent<LineRenderer>();
  line->SetWidth(0.4f);
  line->colorGradient = Gradient(Color{1, 1, 0, 1});
  const Vec2 points[] = {{-3, 0}, {3, 0}};
  line->SetPositions(points);  // local to the object at (0, -6)

  StepFrames(1);

  EXPECT_EQ(renderer_->Sprites().SpriteCount(), 1);
  EXPECT_EQ(PixelAt({2, 3}), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt({-2, -3}), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt({1, -6}), (std::array<int, 4>{255, 255, 0, 255}));
  EXPECT_EQ(PixelAt({0, 0}), (std::array<int, 4>{0, 0, 0, 255}));   // background
  EXPECT_EQ(PixelAt({1, -5}), (std::array<int, 4>{0, 0, 0, 255}));  // above the line
}

TEST_F(OffscreenDrawTest, SpritesOfDifferentArtShareOneAtlasAndOneSubmission) {
  for (int i = 0; i < 6; ++i) {
    auto art = std::make_shared<VectorArt>("art " + std::to_string(i));
    art->Circle({0, 0}, 0.3f + 0.1f * float(i), Color{1, 1, 1, 1});
    At("sprite", {float(i) - 3.0f, 0.0f})->AddComponent<SpriteRenderer>()->art = art;
  }
  StepFrames(1);
  EXPECT_EQ(renderer_->Sprites().PageCount(), 1);
  // The background, then every sprite in a single batch.
  EXPECT_EQ(renderer_->LastFrameSubmissions(), 2);
}

TEST_F(OffscreenDrawTest, GraphicsDrawingOutsideTheBatchStillDrawInSortedOrder) {
  auto* below = At("below", {0, 0})->AddComponent<ShapeRenderer>();
  below->SetCircle(1.0f).SetColor({1, 0, 0, 1});
  auto* fill = At("fill", {0, 0})->AddComponent<DirectFill>();
  fill->orderInLayer = 1;
  auto* above = At("above", {3, 0})->AddComponent<ShapeRenderer>();
  above->SetCircle(1.0f).SetColor({0, 1, 0, 1});
  above->orderInLayer = 2;
  StepFrames(1);
  EXPECT_EQ(PixelAt({0, 0}), (std::array<int, 4>{0, 0, 255, 255}));  // the fill covers the earlier circle
  EXPECT_EQ(PixelAt({3, 0}), (std::array<int, 4>{0, 255, 0, 255}));  // and the later one is over it
}

}  // namespace
}  // namespace ink::test
