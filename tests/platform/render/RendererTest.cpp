#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace ink::test {
namespace {

struct FrameStartCase {
  const char* name;
  int targetW, targetH;    // the surface the renderer draws into
  int logicalW, logicalH;  // 0: no logical size, the play area sits at the target's top left
  float alpha;             // of the clear colour
  int fills;               // fill calls the frame's start makes
  SDL_Point bar;           // a target pixel outside the play area, or {-1, -1} when there is none
};

// The play area gets the clear colour and whatever lies beside it stays black, whether the start of the frame
// clears in that colour or clears black and fills the play area.
TEST(Renderer, AFrameStartsWithThePlayAreaInItsColourAndTheBarsBlack) {
  const FrameStartCase cases[] = {
      {"headless target of the play area's size", 540, 960, 0, 0, 1.0f, 0, {-1, -1}},
      {"window of the play area's shape", 405, 720, 540, 960, 1.0f, 0, {-1, -1}},
      {"window wider than the play area", 600, 960, 540, 960, 1.0f, 1, {5, 480}},
      {"window taller than the play area", 540, 1000, 540, 960, 1.0f, 1, {270, 5}},
      {"target larger than the play area, no logical size", 600, 1000, 0, 0, 1.0f, 1, {580, 980}},
      {"translucent colour over a target of the play area's size", 540, 960, 0, 0, 0.5f, 1, {-1, -1}},
  };
  for (const FrameStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.targetW, c.targetH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    if (c.logicalW > 0) SDL_RenderSetLogicalSize(sdl, c.logicalW, c.logicalH);
    {
      Renderer renderer(sdl, 540, 960, INK_FONT_DIR);
      renderer.SetClearColor({0.2f, 0.4f, 0.6f, c.alpha});
      renderer.BeginFrame(true);
      EXPECT_EQ(renderer.Calls().Frame().calls, c.fills);
      renderer.EndFrame();
    }
    auto pixel = [surface](int x, int y) {
      const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
      return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const SDL_Color play = Renderer::ToSdl({0.2f, 0.4f, 0.6f, c.alpha});
    // Blended over the black clear as SDL blends; an opaque colour lands as it is.
    auto over = [&](Uint8 v) { return v * play.a / 255; };
    const std::array<int, 4> expected{over(play.r), over(play.g), over(play.b), 255};
    EXPECT_EQ(pixel(c.targetW / 2, c.targetH / 2), expected);
    if (c.bar.x >= 0) {
      EXPECT_EQ(pixel(c.bar.x, c.bar.y), (std::array<int, 4>{0, 0, 0, 255}));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
}

// A window whose first frame drew no untextured shape has the driver ready one in its second frame, with a
// triangle that shades nothing; once a shape was drawn there is nothing to ready.
TEST(Renderer, TheSecondFrameReadiesUntexturedDrawingWithoutChangingAPixel) {
  struct Case {
    const char* name;
    bool shapeInFirstFrame;
    int extraVertices;  // the second frame sends beyond what it draws
  };
  const Case cases[] = {{"texts only", false, 3}, {"a shape drawn", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    std::vector<Uint8> frames[2];
    {
      Renderer renderer(sdl, 540, 960, INK_FONT_DIR);
      int drawnVertices = 0;
      for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame(true);
        renderer.DrawText("Ink Shield", {270, 440}, 56, {1, 1, 1, 1}, TextAlign::Center, FontWeight::Bold);
        if (c.shapeInFirstFrame && frame == 0) {
          Geometry& shape = renderer.Batch(nullptr);
          const SDL_Color red{200, 40, 40, 255};
          shape.AddQuad(shape.AddVertex({100, 600}, red), shape.AddVertex({300, 600}, red),
                        shape.AddVertex({300, 650}, red), shape.AddVertex({100, 650}, red));
        }
        renderer.Flush();
        if (frame == 0) drawnVertices = renderer.Calls().Frame().vertices;
        renderer.EndFrame();
        frames[frame].assign(static_cast<const Uint8*>(surface->pixels),
                             static_cast<const Uint8*>(surface->pixels) + surface->pitch * surface->h);
        if (frame == 1) {
          const int shapeVertices = c.shapeInFirstFrame ? 4 : 0;
          EXPECT_EQ(renderer.Calls().LastFrame().vertices, drawnVertices - shapeVertices + c.extraVertices);
        }
      }
    }
    if (!c.shapeInFirstFrame) {
      EXPECT_TRUE(frames[0] == frames[1]) << "the ready triangle changed the picture";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace ink::test
