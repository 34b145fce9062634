/*
 * Builds the home screen in code, in two halves: a world with camera, backdrop, island, dog and
 * bees, and a canvas with the title, the buttons and the version number. The canvas root carries
 * the button bar and the HomeUI, and the buttons bind their clicks to those two. Prebake prepares
 * the art for the same theme, sizes and look that Build uses, so the two must be changed together.
 */
#include "ui/home/HomeScene.h"

#include <cmath>
#include <numbers>

#include "art/ArtKit.h"
#include "art/BackdropArt.h"
#include "art/BeeArt.h"
#include "art/BlockArt.h"
#include "art/DogArt.h"
#include "art/InkArt.h"
#include "audio/ButtonClick.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/services/AppVersion.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "scene/SortingLayers.h"
#include "scene/Tags.h"
#include "ui/home/FightTabController.h"
#include "ui/home/HomeUI.h"
#include "ui/home/UnsavedProgressNotice.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

namespace {

using W = PopupWidgets;

constexpr const char* kClickSound = "ButtonClick01";
constexpr Color kPlayGreen{0.3f, 0.76f, 0.42f, 1.0f};

// World layout: the island's top edge, where the dog stands, and how much larger than in a level the dog is.
constexpr float kGroundTop = 0.3f;
constexpr float kDogScale = 2.1f;
constexpr const char* kDogLook = "beagle";
// The round buttons' centre line. The bottom 140 units belong to the ads (banner, native card above it), so
// everything a player taps stays above y = 820.
constexpr float kBarY = 730.0f;
constexpr const char* kBackdropTheme = "meadow";
constexpr Vec2 kIslandSize{7.4f, 1.2f};

SceneObject* Make(const char* name, Transform* parent = nullptr) { return Engine::Instance().CreateObject(name, parent); }

void BuildWorld() {
  SceneObject* cameraObject = Make("Main Camera");
  cameraObject->SetTag(Tags::kMainCamera);
  Camera& camera = *cameraObject->AddComponent<Camera>();
  // The backdrop is sized from the camera's view, so the camera has to be made first.
  BackdropArt::Build(kBackdropTheme, camera.ViewSize());
  camera.backgroundCovered = true;  // by the backdrop's sky

  SceneObject* world = Make("Home");
  SceneObject* island = Make("Island", &world->transform());
  // Placed by its centre, half its height below the top edge: 0.3 - 1.2 / 2 = -0.3, which leaves
  // the top at 0.3.
  island->transform().SetLocalPosition({0.0f, kGroundTop - kIslandSize.y * 0.5f});
  BlockArt::Build(*island, kIslandSize, "grass");

  // The dog's object sits at the middle of its body box, half a box above its feet.
  SceneObject* dog = Make("Dog", &world->transform());
  // The half height is multiplied by the scale because the box grows around its centre; without
  // that the enlarged dog's feet would sink below the island's top.
  dog->transform().SetLocalPosition({0.2f, kGroundTop + DogArt::kBodySize.y * 0.5f * kDogScale});
  dog->transform().SetLocalScale({kDogScale, kDogScale});
  DogArt::Build(*dog, kDogLook, false);

  // What the game is about, at a glance: an ink stroke arched over the dog, and the bees it keeps away.
  SceneObject* shield = Make("InkShield", &world->transform());
  auto* line = shield->AddComponent<LineRenderer>();
  line->sortingLayer = SortingLayers::kStrokes;
  line->colorGradient = InkArt::LineGradient();
  line->SetWidth(InkArt::kLineWidth * 1.4f);
  // The 0.2 is the dog's x, written out again in the dog's position above and in the bees' aim
  // below; moving the dog means changing all three.
  line->SetPositions(ArtKit::EllipseArc({0.2f, kGroundTop}, {2.5f, 2.9f}, 12.0f, 168.0f, 40));

  struct BeeAt {
    Vec2 position;
    float scale;
  };
  for (const BeeAt& b : {BeeAt{{-3.4f, 4.2f}, 1.6f}, BeeAt{{3.4f, 3.6f}, 1.4f}}) {
    SceneObject* bee = Make("Bee", &world->transform());
    bee->transform().SetLocalPosition(b.position);
    bee->transform().SetLocalScale({b.scale, b.scale});
    SceneObject* head = BeeArt::Build(*bee);
    // Dog and bees share one parent, so their local positions can be subtracted directly. The aim
    // is at y = 0, a little below the island's top edge.
    const Vec2 toDog = Vec2{0.2f, 0.0f} - b.position;
    // Only the head turns; the bee's own object stays upright. atan2 gives radians, the rotation
    // is in degrees: the left bee's direction (3.6, -4.2) comes to about -49 degrees.
    head->transform().SetLocalRotation(std::atan2(toDog.y, toDog.x) * 180.0f / std::numbers::pi_v<float>);
  }
}

UiButton* BarButton(SceneObject& canvas, const char* name, float x, Color color, const char* glyph,
                    const char* caption) {
  UiButton* button = W::RoundButton(canvas, name, {0.5f, 0.0f}, {x, kBarY}, 100.0f, color, glyph, 48.0f);
  button->Owner().AddComponent<ButtonClick>()->nameSound = kClickSound;
  // The caption hangs on the canvas beside the button, not under it in the tree. Its centre is at
  // 730 + 68 = 798 and it is 30 high, so it ends at 813, just above the 820 limit.
  SceneObject* under = W::Node("Caption", canvas, {0.5f, 0.0f}, {160.0f, 30.0f}, {x, kBarY + 68.0f});
  UiText* text = W::Label(*under, "Text", caption, 22.0f, Color::White());
  text->shadowColor = {0.05f, 0.1f, 0.2f, 0.45f};
  return button;
}

void BuildCanvas() {
  SceneObject* root = Make("CanvasHome");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingLayer = HomeScene::kCanvasSortingLayer;
  // The bar and the HomeUI are added before any button, because the buttons below need both as
  // click targets.
  auto* bar = root->AddComponent<FightTabController>();
  bar->canvasGamePlay = canvas;
  auto* home = root->AddComponent<HomeUI>();

  // Title.
  SceneObject* title = W::Node("Title", *root, {0.5f, 0.0f}, {520.0f, 110.0f}, {0.0f, 132.0f});
  UiText* titleText = W::Label(*title, "Text", "Ink Shield", 86.0f, W::kNavy);
  titleText->shadowColor = {1.0f, 1.0f, 1.0f, 0.85f};
  titleText->shadowOffset = {0.0f, 5.0f};
  SceneObject* tagline = W::Node("Tagline", *root, {0.5f, 0.0f}, {480.0f, 40.0f}, {0.0f, 198.0f});
  W::Label(*tagline, "Text", "Draw a line. Save the pup!", 28.0f, W::kGrey);

  // Play: the one big button.
  SceneObject* play = W::Node("BtnPlay", *root, {0.5f, 0.0f}, {300.0f, 112.0f}, {0.0f, 600.0f});
  UiImage* face = W::Panel(*play, kPlayGreen, 56.0f);
  face->outlineWidth = 5.0f;
  face->outlineColor = Color::White();
  face->shadowOffset = {0.0f, 8.0f};
  face->shadowSoftness = 16.0f;
  auto* playButton = play->AddComponent<UiButton>();
  playButton->targetGraphic = face;
  playButton->onClick.AddPersistentListener(bar, &FightTabController::ActionStartGame);
  play->AddComponent<ButtonClick>()->nameSound = kClickSound;
  SceneObject* arrow = W::Node("Arrow", *play, {0.5f, 0.5f}, {38.0f, 42.0f}, {-78.0f, 0.0f});
  W::Panel(*arrow, Color::White(), 0.0f, false)->shape = UiShape::Triangle;
  SceneObject* word = W::Node("Label", *play, {0.5f, 0.5f}, {170.0f, 80.0f}, {24.0f, 0.0f});
  W::Label(*word, "Text", "PLAY", 54.0f, Color::White())->shadowColor = {0.0f, 0.0f, 0.0f, 0.22f};

  // The bar: the level menu, with the notice marker, and the settings.
  UiButton* menu = BarButton(*root, "BtnLevelMenu", -90.0f, W::kBlue, "\u2630", "Levels");
  menu->onClick.AddPersistentListener(bar, &FightTabController::ActionLevelMenu);
  SceneObject* notice = W::Node("Notice", menu->Owner(), {1.0f, 0.0f}, {36.0f, 36.0f}, {-10.0f, 10.0f});
  UiImage* dot = W::Panel(*notice, W::kRed, 0.0f);
  dot->shape = UiShape::Ellipse;
  dot->outlineWidth = 3.0f;
  dot->outlineColor = Color::White();
  // The marker lies over the button's corner; left as a raycast target it could take the taps
  // meant for the button.
  dot->raycastTarget = false;
  W::Label(*notice, "Mark", "!", 24.0f, Color::White());
  // Starts hidden, and HomeUI receives the reference through which it can be shown.
  notice->SetActive(false);
  home->noticObj = notice;
  // Mirrors the menu button at -90. The centres are 180 apart, so the captions, 160 wide, keep a
  // gap of 20; longer captions or a closer spacing would make them meet.
  UiButton* settings = BarButton(*root, "BtnSetting", 90.0f, W::kOrange, "\u2699", "Settings");
  settings->onClick.AddPersistentListener(bar, &FightTabController::ActionSettingHome);

  // The debug opener looks like nothing more than the version number.
  SceneObject* opener = W::Node("BtnDebug", *root, {0.0f, 0.0f}, {110.0f, 36.0f}, {12.0f, 8.0f}, {0.0f, 0.0f});
  // Gets no ButtonClick component, unlike the play and bar buttons, so none of the click sound set
  // up here belongs to it.
  auto* openerButton = opener->AddComponent<UiButton>();
  // The joined string is a temporary that lives until the end of this statement, so its pointer is
  // valid for the call and no longer.
  UiText* version = W::Label(*opener, "Text", ("v" + AppVersion::Get()).c_str(), 18.0f, {1.0f, 1.0f, 1.0f, 0.8f}, false);
  version->alignment = TextAlign::Left;
  // There is no panel behind the number, so the text itself serves as the button's graphic.
  openerButton->targetGraphic = version;
  openerButton->onClick.AddPersistentListener(home, &HomeUI::ActionOpenDebug);

  // Opposite the version number, as quiet.
  UnsavedProgressNotice::Build(*root, {1.0f, 0.0f}, {1.0f, 0.0f}, {-12.0f, 12.0f}, 300.0f, TextAlign::Right);
}

}  // namespace

void HomeScene::Prebake() {
  // BuildWorld never sets a size on its camera, so the default size is used here to work out the
  // view. If the home camera is given another size, this line has to follow, or the backdrop is
  // prepared for the wrong view.
  BackdropArt::Prebake(kBackdropTheme, Camera::ViewSizeFor(Camera::kDefaultOrthographicSize));
  // "grass" is a literal both here and in BuildWorld, unlike the theme and the look, which are
  // shared constants; change the two together.
  BlockArt::Prebake(kIslandSize, "grass");
  DogArt::Prebake(kDogLook);
  BeeArt::Prebake();
}

void HomeScene::Build() {
  // The world comes first and brings the camera tagged as main, which the bar on the canvas asks
  // for in its OnStart.
  BuildWorld();
  BuildCanvas();
}

}  // namespace ink
