#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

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
  // Every sprite in a single batch, over the background the clear left.
  EXPECT_EQ(renderer_->Calls().LastFrame().calls, 1);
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

TEST_F(OffscreenDrawTest, APictureRasterisedAheadDrawsLikeOneRasterisedOnFirstUse) {
  auto art = std::make_shared<VectorArt>("ahead");
  art->Circle({0, 0}, 0.9f, Paint::Radial({0, 0}, 0.9f, Color{1, 0.5f, 0, 1}, Color{0, 0.2f, 1, 0.6f}));
  art->Rect({0.3f, 0}, {0.5f, 1.4f}, Color{0, 1, 0, 0.8f}, 20.0f);
  At("sprite", {1, 1})->AddComponent<SpriteRenderer>()->art = art;
  auto frame = [&] {
    std::vector<std::array<int, 4>> pixels;
    for (float y = 0.0f; y <= 2.0f; y += 0.0625f)
      for (float x = 0.0f; x <= 2.0f; x += 0.0625f) pixels.push_back(PixelAt({x, y}));
    return pixels;
  };
  system_.Prebake(art);
  system_.Prebake(art);  // asked twice: one picture
  StepFrames(1);
  const auto prebaked = frame();
  EXPECT_EQ(renderer_->Sprites().SpriteCount(), 1);

  // The same scene on a renderer that rasterises the picture when it first draws it.
  std::unique_ptr<Renderer> onFirstUse = Renderer::CreateOffscreen(540, 960, INK_FONT_DIR);
  ASSERT_NE(onFirstUse, nullptr);
  std::swap(renderer_, onFirstUse);
  system_.SetRenderer(renderer_.get());
  StepFrames(1);
  EXPECT_EQ(frame(), prebaked);
  EXPECT_NE(PixelAt({1, 1}), PixelAt({3, 3}));  // something was drawn

  // A picture with nothing in it fails as it would on first use: one error, no sprite.
  auto nothing = std::make_shared<VectorArt>("nothing");
  system_.Prebake(nothing);
  EXPECT_EQ(renderer_->Sprites().Get(*nothing), nullptr);
  EXPECT_EQ(renderer_->Sprites().Get(*nothing), nullptr);
  EXPECT_EQ(log().Count("SpriteBaker: 'nothing' has nothing to draw"), 1);
}

// The window's renderer comes late in a start; pictures prebaked while it is expected are rasterised meanwhile and
// handed to it, so that no frame rasterises them again.
TEST_F(OffscreenDrawTest, PicturesPrebakedWhileTheRendererIsExpectedAreHandedToIt) {
  auto art = std::make_shared<VectorArt>("early");
  art->Circle({0, 0}, 0.9f, Color{1, 0.5f, 0, 1});
  At("sprite", {1, 1})->AddComponent<SpriteRenderer>()->art = art;
  system_.SetRenderer(nullptr);
  system_.ExpectRenderer();
  system_.Prebake(art);

  std::unique_ptr<Renderer> late = Renderer::CreateOffscreen(540, 960, INK_FONT_DIR);
  ASSERT_NE(late, nullptr);
  std::swap(renderer_, late);
  system_.SetRenderer(renderer_.get());
  // Only a picture the renderer holds, rasterised and waiting for its first draw, opens a page before one.
  SpriteBaker& sprites = renderer_->Sprites();
  for (int tries = 0; tries < 100000000 && sprites.PageCount() == 0; ++tries) sprites.OpenPageForFinishedPictures();
  EXPECT_EQ(sprites.PageCount(), 1) << "the picture prebaked before the renderer was not handed to it";
  EXPECT_EQ(sprites.SpriteCount(), 0);
  StepFrames(1);
  EXPECT_EQ(sprites.SpriteCount(), 1);
  EXPECT_EQ(PixelAt({1, 1}), (std::array<int, 4>{255, 128, 0, 255}));
}

}  // namespace
}  // namespace ink::test
