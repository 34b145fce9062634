#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/ImmediateGuiClient.h"
#include "platform/ui/UiText.h"
#include "UiFixture.h"

namespace ink::test {
namespace {

struct Rgb {
  int r, g, b;
};

// Draws the frame into memory so a test can read back what reached the screen.
class CanvasDraw : public UiFixture {
 protected:
  CanvasDraw() {
    UseFontPage({FontCache::kAtlasWidth, FontCache::kAtlasHeight});
    engine().AddSystem(&renderSystem_);
  }
  ~CanvasDraw() override {
    engine().RemoveSystem(&renderSystem_);
    renderSystem_.SetRenderer(nullptr);
  }

  // One frame, then what it left on the screen.
  void Draw() {
    StepFrames(1);
    frame_.assign(540 * 960 * 4, 0);
    SDL_RenderReadPixels(renderer_->Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, frame_.data(), 540 * 4);
  }
  const DrawStats& Drawn() const { return renderer_->Calls().LastFrame(); }
  const std::vector<Uint8>& Frame() const { return frame_; }
  FontCache& Fonts() { return renderer_->Fonts(); }
  // Draws from now on into a renderer whose texts share a page of `size`.
  void UseFontPage(SDL_Point size) {
    renderSystem_.SetRenderer(nullptr);
    renderer_.reset();  // one font cache at a time: the last one to go shuts the font library down
    renderer_ = Renderer::CreateOffscreen(540, 960, INK_FONT_DIR, size);
    renderer_->SetClearColor(Color::White());
    renderSystem_.SetRenderer(renderer_.get());
  }
  Rgb Pixel(int x, int y) const {
    const Uint8* p = &frame_[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  UiImage* Fill(const std::string& name, Transform& parent, UiRect r, Color c) {
    auto* image = Box(name, parent, r)->AddComponent<UiImage>();
    image->color = c;
    return image;
  }

 private:
  std::unique_ptr<Renderer> renderer_;
  RenderSystem renderSystem_;
  std::vector<Uint8> frame_;
};

::testing::AssertionResult Near(Rgb actual, Rgb expected) {
  if (std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 && std::abs(actual.b - expected.b) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") instead of ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGold{1.0f, 0.8f, 0.2f, 1};

TEST_F(CanvasDraw, ImagesDrawInHierarchyOrderAndInactiveOnesDoNot) {
  Canvas* canvas = MakeCanvas("canvas");
  UiImage* red = Fill("red", canvas->transform(), {100, 100, 100, 100}, kRed);
  Fill("green", red->transform(), {50, 50, 100, 100}, kGreen);   // child: over its parent
  Fill("blue", canvas->transform(), {180, 180, 40, 40}, kBlue);  // later sibling: over the red subtree
  Fill("hidden", red->transform(), {10, 10, 20, 20}, kBlue)->Owner().SetActive(false);
  Fill("disabled", red->transform(), {10, 60, 20, 20}, kBlue)->SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(Pixel(120, 120), {255, 0, 0}));
  EXPECT_TRUE(Near(Pixel(120, 170), {255, 0, 0}));
  EXPECT_TRUE(Near(Pixel(170, 170), {0, 255, 0}));
  EXPECT_TRUE(Near(Pixel(200, 200), {0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(300, 300), {255, 255, 255}));

  // Scaling the parent about its pivot (its top-left corner here) takes the child along.
  red->transform().SetLocalScale({0.5f, 0.5f});
  Draw();
  EXPECT_TRUE(Near(Pixel(110, 110), {255, 0, 0}));
  EXPECT_TRUE(Near(Pixel(160, 110), {255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(135, 135), {0, 255, 0}));
  EXPECT_TRUE(Near(Pixel(177, 177), {255, 255, 255}));
}

TEST_F(CanvasDraw, AStarIsRepaintedByItsColourAtRunTime) {
  Canvas* canvas = MakeCanvas("canvas");
  UiImage* star = Fill("star", canvas->transform(), {200, 200, 80, 80}, Color::Black());
  star->shape = UiShape::Star;
  star->baseColor = kGold;
  Draw();
  EXPECT_TRUE(Near(Pixel(240, 245), {0, 0, 0}));
  EXPECT_TRUE(Near(Pixel(202, 275), {255, 255, 255})) << "the star leaves its rectangle's corners empty";
  star->color = Color::White();
  Draw();
  EXPECT_TRUE(Near(Pixel(240, 245), {255, 204, 51}));
}

// Any change to what a shape looks like or where it lands shows the next frame exactly as a shape made with that
// setting from the start (a guard for keeping a shape's triangles from one frame to the next).
TEST_F(CanvasDraw, AChangedShapeIsDrawnAsIfNewTheFrameAfter) {
  struct Change {
    const char* what;
    void (*apply)(UiImage&);
  };
  auto look = [](UiImage& image) {
    image.color = {0.2f, 0.4f, 0.9f, 1};
    image.cornerRadius = 12;
    image.outlineWidth = 4;
    image.outlineColor = {0.1f, 0.1f, 0.3f, 1};
    image.shadowColor = {0, 0, 0, 0.5f};
  };
  const Change changes[] = {
      {"colour", [](UiImage& i) { i.color = kRed; }},
      {"a control's tint", [](UiImage& i) { i.SetTint({0.5f, 0.5f, 0.5f, 1}); }},
      {"art colour", [](UiImage& i) { i.baseColor = kGold; }},
      {"shape", [](UiImage& i) { i.shape = UiShape::Ellipse; }},
      {"corner radius", [](UiImage& i) { i.cornerRadius = 30; }},
      {"aspect kept", [](UiImage& i) { i.preserveAspect = true; }},
      {"outline width", [](UiImage& i) { i.outlineWidth = 10; }},
      {"outline colour", [](UiImage& i) { i.outlineColor = kGreen; }},
      {"shadow colour", [](UiImage& i) { i.shadowColor = {0, 0, 0, 1}; }},
      {"shadow offset", [](UiImage& i) { i.shadowOffset = {12, 20}; }},
      {"shadow softness", [](UiImage& i) { i.shadowSoftness = 2; }},
      {"size", [](UiImage& i) { i.Owner().GetComponent<RectLayout>()->sizeDelta = {160, 60}; }},
      {"position", [](UiImage& i) { i.Owner().GetComponent<RectLayout>()->SetAnchoredPosition({130, 170}); }},
      {"parent's scale", [](UiImage& i) { i.transform().Parent()->SetLocalScale({1.5f, 1.5f}); }},
      {"rotation", [](UiImage& i) { i.transform().SetLocalRotation(20); }},
  };
  Canvas* canvas = MakeCanvas("canvas");
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    SceneObject* holder = Create("holder", &canvas->transform());
    UiImage* drawn = Fill("drawn", holder->transform(), {100, 150, 200, 120}, Color::White());
    look(*drawn);
    Draw();
    Draw();
    const std::vector<Uint8> before = Frame();
    change.apply(*drawn);
    Draw();
    const std::vector<Uint8> changed = Frame();
    EXPECT_TRUE(changed != before) << "the change shows";
    engine().DestroyImmediate(holder);

    holder = Create("holder", &canvas->transform());
    UiImage* fresh = Fill("fresh", holder->transform(), {100, 150, 200, 120}, Color::White());
    look(*fresh);
    change.apply(*fresh);
    Draw();
    EXPECT_TRUE(Frame() == changed) << "drawn as a shape made with the change";
    engine().DestroyImmediate(holder);
  }
}

// A canvas keeps its shapes' triangles in room set aside when it is built; shapes past that room are cut every
// frame instead, and every frame shows the same picture, however the room runs out.
TEST_F(CanvasDraw, ShapesPastTheCanvasRoomForKeptTrianglesStillDraw) {
  Canvas* canvas = MakeCanvas("canvas");  // built empty: room for only a few shapes
  std::vector<UiImage*> panels;
  for (int i = 0; i < 24; ++i) {
    UiImage* panel = Fill("panel", canvas->transform(), {20.0f + float(i % 4) * 130, 20.0f + float(i / 4) * 150, 110, 120},
                          {0.2f, 0.4f, 0.9f, 1});
    panel->outlineWidth = 4;
    panels.push_back(panel);
  }
  Draw();
  const std::vector<Uint8> first = Frame();
  for (int i = 0; i < 24; ++i)
    EXPECT_TRUE(Near(Pixel(75 + (i % 4) * 130, 80 + (i / 4) * 150), {51, 102, 230})) << "panel " << i;
  for (int frame = 0; frame < 3; ++frame) {
    Draw();
    EXPECT_TRUE(Frame() == first) << "frame " << frame;
  }
  // Each change is drawn the frame it is made and in the frames after it alike: a kept shape recoloured in its
  // room (not the first in the batch), then one growing past its room on a full canvas, which starts the room over.
  const struct {
    const char* what;
    void (*apply)(std::vector<UiImage*>&);
  } changes[] = {
      {"recoloured", [](std::vector<UiImage*>& p) { p[1]->color = kRed; }},
      {"grown", [](std::vector<UiImage*>& p) {
         p[0]->Owner().GetComponent<RectLayout>()->sizeDelta = {110, 121};
         p[0]->cornerRadius = 40;
         p[0]->shadowColor = {0, 0, 0, 0.5f};
       }},
  };
  std::vector<Uint8> before = first;
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply(panels);
    Draw();
    const std::vector<Uint8> changed = Frame();
    EXPECT_TRUE(changed != before);
    for (int frame = 0; frame < 3; ++frame) {
      Draw();
      EXPECT_TRUE(Frame() == changed) << "frame " << frame << " after the change";
    }
    before = changed;
  }
  EXPECT_TRUE(Near(Pixel(75 + 130, 80), {255, 0, 0}));
}

// The software renderer double-covers pixels along thin fan slivers; a translucent panel must still blend
// exactly once everywhere inside it.
TEST_F(CanvasDraw, ATranslucentPanelBlendsOnceEverywhere) {
  Canvas* canvas = MakeCanvas("canvas");
  for (float radius : {0.0f, 12.0f, 40.0f}) {
    SceneObject* holder = Create("holder", &canvas->transform());
    Fill("dim", holder->transform(), {64, 157, 300, 24}, {0, 0, 0, 0.5f})->cornerRadius = std::min(radius, 12.0f);
    Fill("panel", holder->transform(), {40, 300, 450, 400}, {0, 0, 0, 0.5f})->cornerRadius = radius;
    Draw();
    const Rgb expected = Pixel(250, 500);
    EXPECT_TRUE(Near(expected, {128, 128, 128}));
    int odd = 0;
    for (int y = 160; y < 179; ++y)
      for (int x = 64 + 14; x < 364 - 14; ++x) odd += Near(Pixel(x, y), expected) ? 0 : 1;
    for (int y = 300 + 42; y < 700 - 42; ++y)
      for (int x = 40 + 42; x < 490 - 42; ++x) odd += Near(Pixel(x, y), expected) ? 0 : 1;
    EXPECT_EQ(odd, 0) << "corner radius " << radius;
    engine().DestroyImmediate(holder);
  }
}

TEST_F(CanvasDraw, TextDrawsInItsRectangleAndWrapsToItsWidth) {
  Canvas* canvas = MakeCanvas("canvas");
  Fill("bar", canvas->transform(), {0, 0, 540, 100}, {0.1f, 0.1f, 0.2f, 1});
  SceneObject* levelObject = Box("level", canvas->transform(), {20, 20, 300, 60});
  auto* level = levelObject->AddComponent<UiText>();
  level->text = "Level 3";
  level->alignment = TextAlign::Left;
  level->bold = true;
  SceneObject* messageObject = Box("message", canvas->transform(), {100, 300, 160, 200});
  auto* message = messageObject->AddComponent<UiText>();
  message->text = "Draw a line to shield the dog";
  message->fontSize = 24;
  message->wrap = true;
  Draw();

  int lit = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 20; x < 320; ++x) lit += Pixel(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(lit, 200) << "white glyphs on the bar";
  for (int x = 160; x < 320; ++x) EXPECT_LT(Pixel(x, 50).r, 60) << "the text stays at the left, x " << x;

  ASSERT_GE(message->Lines().size(), 2u);
  FontCache& fonts = RenderSystem::Current()->GetRenderer()->Fonts();
  for (const std::string& line : message->Lines()) EXPECT_LE(fonts.Measure(line, 24, FontWeight::Regular).x, 160) << line;
}

TEST_F(CanvasDraw, ALineAllowedToShrinkIsDrawnSmallerUntilItFitsAndNoSmallerThanItsLeast) {
  Canvas* canvas = MakeCanvas("canvas");
  struct Case {
    const char* text;
    float width;
    float least;
    int size;  // 0: smaller than 22, and the line fits
  };
  FontCache& fonts = RenderSystem::Current()->GetRenderer()->Fonts();
  for (const Case& c : {Case{"Reward granted", 300, 12, 22}, Case{"Reward granted", 120, 12, 0},
                        Case{"Reward granted", 20, 12, 12}}) {
    SCOPED_TRACE(std::to_string(c.width));
    SceneObject* o = Box("label", canvas->transform(), {10, 10, c.width, 50});
    auto* label = o->AddComponent<UiText>();
    label->text = c.text;
    label->fontSize = 22;
    label->minFontSize = c.least;
    Draw();
    if (c.size > 0) {
      EXPECT_EQ(label->LaidPixelSize(), c.size);
    } else {
      EXPECT_LT(label->LaidPixelSize(), 22);
      EXPECT_LE(fonts.Measure(c.text, label->LaidPixelSize(), FontWeight::Regular).x, c.width);
      EXPECT_GT(fonts.Measure(c.text, label->LaidPixelSize() + 1, FontWeight::Regular).x, c.width)
          << "no smaller than it must";
    }
    engine().DestroyImmediate(o);
  }
}

// A label whose text changes every second (a countdown) keeps the line height it measured once; it must still
// measure again when its size or weight changes.
TEST_F(CanvasDraw, ALabelsLineHeightFollowsItsSizeAndWeightWhileItsTextChanges) {
  Canvas* canvas = MakeCanvas("canvas");
  auto* label = Box("label", canvas->transform(), {10, 10, 300, 120})->AddComponent<UiText>();
  FontCache& fonts = RenderSystem::Current()->GetRenderer()->Fonts();
  struct Step {
    const char* text;
    float size;
    bool bold;
  };
  for (const Step& s : {Step{"8", 24, false}, Step{"7", 24, false}, Step{"6", 48, false}, Step{"6", 48, true},
                        Step{"5", 24, false}}) {
    SCOPED_TRACE(testing::Message() << s.text << " at " << s.size << (s.bold ? " bold" : ""));
    label->text = s.text;
    label->fontSize = s.size;
    label->bold = s.bold;
    Draw();
    EXPECT_EQ(label->LineHeight(),
              fonts.Measure("Ag", label->LaidPixelSize(), s.bold ? FontWeight::Bold : FontWeight::Regular).y);
  }
}

// Every call the UI makes reaches SDL through the renderer and is counted there; shapes draw from the texts' page,
// so shapes and texts in a row, across canvases too, are one call, in the order asked for.
TEST_F(CanvasDraw, TheUiSharesTheRenderersCallsAndKeepsItsOrder) {
  Canvas* canvas = MakeCanvas("canvas");
  Fill("panel", canvas->transform(), {0, 0, 540, 200}, {0.1f, 0.1f, 0.2f, 1});
  auto* title = Box("title", canvas->transform(), {20, 20, 300, 60})->AddComponent<UiText>();
  title->text = "Level 3";
  title->alignment = TextAlign::Left;
  title->shadowColor = Color::Black();
  Fill("over the text", canvas->transform(), {20, 20, 40, 60}, kRed);
  Canvas* above = MakeCanvas("above", 1);
  Fill("badge", above->transform(), {400, 100, 40, 40}, kGreen);
  Draw();
  // The panel, the text with its shadow and both later shapes together; the background is the clear.
  EXPECT_EQ(Drawn().calls, 1);
  EXPECT_TRUE(Near(Pixel(40, 50), {255, 0, 0})) << "the shape after the text covers it";
  EXPECT_TRUE(Near(Pixel(420, 120), {0, 255, 0}));
  int lit = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 60; x < 320; ++x) lit += Pixel(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(lit, 100) << "the text beside the shape";
}

// A bar of buttons: a panel, then a label, a round button and another label over it. Texts and shapes sharing
// one texture make the bar one call (the background is the clear), and each label still shows its own glyphs.
TEST_F(CanvasDraw, TwoTextsAndAShapeBetweenThemAreOneCall) {
  Canvas* canvas = MakeCanvas("canvas");
  Fill("bar", canvas->transform(), {0, 0, 540, 120}, {0.1f, 0.1f, 0.2f, 1});
  auto* left = Box("left", canvas->transform(), {10, 30, 200, 60})->AddComponent<UiText>();
  left->text = "Level 7";
  Fill("button", canvas->transform(), {230, 30, 60, 60}, kGreen)->shape = UiShape::Ellipse;
  auto* right = Box("right", canvas->transform(), {310, 30, 200, 60})->AddComponent<UiText>();
  right->text = "LINES: 2";
  Draw();
  EXPECT_EQ(Drawn().calls, 1);
  EXPECT_TRUE(Near(Pixel(260, 60), {0, 255, 0}));
  for (int from : {10, 310}) {
    int lit = 0;
    for (int y = 30; y < 90; ++y)
      for (int x = from; x < from + 200; ++x) lit += Pixel(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 100) << "the label at x " << from;
  }
}

// Texts that do not all fit the page at once: the page is emptied and filled again within the frame, and what
// was drawn from it before is sent first, so the frame is the same as with a page that holds them all. A page
// too small for one frame's texts grows, so the frames after render no text again.
TEST_F(CanvasDraw, AFullFontPageStillDrawsEveryText) {
  Canvas* canvas = MakeCanvas("canvas");
  for (int row = 0; row < 12; ++row) {
    auto* label = Box("label", canvas->transform(), {20, 20.0f + 70.0f * row, 500, 60})->AddComponent<UiText>();
    label->text = "Row " + std::to_string(row) + " of the list";
    label->shadowColor = Color::Black();
    label->color = {0.1f, 0.3f, 0.8f, 1};
  }
  Draw();
  const std::vector<Uint8> roomy = Frame();
  EXPECT_EQ(Fonts().AtlasRewrites(), 0);

  UseFontPage({512, 128});  // room for three of the rows
  auto differing = [&] {
    int count = 0;
    for (size_t i = 0; i < roomy.size(); ++i) count += Frame()[i] != roomy[i] ? 1 : 0;
    return count;
  };
  Draw();
  EXPECT_GT(Fonts().AtlasRewrites(), 0);
  EXPECT_EQ(differing(), 0) << "the frame that fills the page";
  EXPECT_GT(Fonts().AtlasSize().y, 128);
  Draw();
  const int rewrites = Fonts().AtlasRewrites();
  Draw();
  EXPECT_EQ(Fonts().AtlasRewrites(), rewrites) << "a steady screen renders no text";
  EXPECT_EQ(differing(), 0) << "a later frame";
}

class OverlayClient : public ImmediateGuiClient {
 public:
  void OnGui(ImmediateGui& gui) override {
    ++calls;
    ImmediateGui::LabelStyle style;
    style.fontSize = 2 * gui.ScreenHeight() / 100;
    style.color = {0, 0, 0.5f, 1};
    gui.Label({0, 0, static_cast<float>(gui.ScreenWidth()), static_cast<float>(style.fontSize)}, "16.7 ms (60 fps)",
              style);
  }
  int calls = 0;
};

TEST_F(CanvasDraw, TheImmediatePassDrawsWhatItsClientsAskForThisFrame) {
  Create("overlay")->AddComponent<ImmediateGui>();
  OverlayClient client;
  ImmediateGui::AddClient(&client);
  Draw();
  EXPECT_EQ(client.calls, 1);
  int dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 160; ++x) dark += Pixel(x, y).r < 128 ? 1 : 0;
  EXPECT_GT(dark, 50);

  ImmediateGui::RemoveClient(&client);
  Draw();
  EXPECT_EQ(client.calls, 1);
  for (int x = 0; x < 160; ++x) ASSERT_TRUE(Near(Pixel(x, 8), {255, 255, 255})) << "gone the next frame, x " << x;
}

}  // namespace
}  // namespace ink::test
