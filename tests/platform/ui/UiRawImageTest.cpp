/*
 * Draws image files through the UI into an offscreen renderer and checks single pixels of the
 * result. The fixture writes its test picture to a temporary directory and adds a render system to
 * the engine, so one stepped frame both loads and draws. The target is 540 x 960, the same as the
 * canvas, so layout units and pixels agree.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRawImage.h"
#include "UiFixture.h"

namespace ink::test {
namespace {

// Pictures from files on a canvas, drawn into memory and read back.
class UiRawImageTest : public UiFixture {
 protected:
  // The process id keeps test processes running side by side out of each other's files. The white
  // background makes undrawn areas recognisable.
  UiRawImageTest()
      : dir_(std::filesystem::temp_directory_path() / ("inkshield-raw-" + std::to_string(::getpid()))),
        renderer_(Renderer::CreateOffscreen(540, 960, INK_FONT_DIR)) {
    std::filesystem::create_directories(dir_);
    renderer_->SetClearColor(Color::White());
    renderSystem_.SetRenderer(renderer_.get());
    engine().AddSystem(&renderSystem_);
  }
  ~UiRawImageTest() override {
    // The system leaves the engine and lets go of the renderer before the members are destroyed,
    // so nothing can draw with a renderer that is gone.
    engine().RemoveSystem(&renderSystem_);
    renderSystem_.SetRenderer(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // A picture 20 x 10 pixels: red on the left half, blue on the right.
  std::string WriteRedBlue() {
    const std::string path = (dir_ / "red-blue.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    std::string error;
    EXPECT_TRUE(PngFile::Write(path, s->w, s->h, static_cast<const uint8_t*>(s->pixels), s->pitch, error)) << error;
    SDL_FreeSurface(s);
    return path;
  }
  UiRawImage* Picture(Transform& parent, UiRect r, const std::string& path) {
    auto* image = Box("picture", parent, r)->AddComponent<UiRawImage>();
    image->texturePath = path;
    return image;
  }
  // A failed read gives a near-black colour that matches none of the colours expected below, so it
  // fails the check instead of passing by chance.
  SDL_Color Pixel(int x, int y) const { return renderer_->ReadPixel(x, y).value_or(SDL_Color{1, 2, 3, 4}); }

  std::filesystem::path dir_;
  std::unique_ptr<Renderer> renderer_;
  RenderSystem renderSystem_;
};

// A tolerance of 3 allows for rounding in blending, such as 0.5 * 255 = 127.5 read as 128. Alpha
// is not compared.
bool Is(SDL_Color c, int r, int g, int b) { return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3; }

TEST_F(UiRawImageTest, StretchesOrFitsThePictureOverItsRectangleTintedByItsColour) {
  const std::string path = WriteRedBlue();
  Canvas* canvas = MakeCanvas("canvas");
  Picture(canvas->transform(), {0, 0, 200, 200}, path);  // stretched: each half 100 wide
  UiRawImage* fitted = Picture(canvas->transform(), {300, 0, 200, 200}, path);
  // The picture is 2:1, so it fills y 50..150 of the 200 high box and leaves y 20 and 180 white.
  fitted->preserveAspect = true;  // 200 x 100, centred
  UiRawImage* tinted = Picture(canvas->transform(), {0, 300, 100, 100}, path);
  tinted->color = {0.5f, 0.5f, 0.5f, 1.0f};
  StepFrames(1);

  EXPECT_TRUE(Is(Pixel(50, 20), 255, 0, 0));
  EXPECT_TRUE(Is(Pixel(150, 180), 0, 0, 255));
  EXPECT_TRUE(Is(Pixel(350, 20), 255, 255, 255)) << "above the fitted picture";
  EXPECT_TRUE(Is(Pixel(350, 100), 255, 0, 0));
  EXPECT_TRUE(Is(Pixel(450, 100), 0, 0, 255));
  EXPECT_TRUE(Is(Pixel(350, 180), 255, 255, 255)) << "below the fitted picture";
  EXPECT_TRUE(Is(Pixel(25, 350), 128, 0, 0));
}

TEST_F(UiRawImageTest, AFileThatCannotBeReadDrawsNothingAndIsReportedOnce) {
  Canvas* canvas = MakeCanvas("canvas");
  const std::string missing = (dir_ / "missing.png").string();
  Picture(canvas->transform(), {0, 0, 100, 100}, missing);
  Picture(canvas->transform(), {100, 0, 100, 100}, missing);
  // Two images over three frames give the same path several chances to fail, yet one log entry is
  // expected.
  StepFrames(3);
  EXPECT_TRUE(Is(Pixel(50, 50), 255, 255, 255));
  int reports = 0;
  for (const LogEntry& entry : log().Entries())
    if (entry.message.find("cannot read '" + missing + "'") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace ink::test
