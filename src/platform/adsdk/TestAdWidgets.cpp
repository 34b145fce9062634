/*
 * Builds the scene objects the test ads are drawn from. Node and Fill create an object with its
 * layout, Panel and Label add an image or a text to it, and the buttons, the test mark and the
 * picture are put together from these. No state is kept here: each building call adds new objects
 * or components and hands back what it made, so the caller can adjust it. Creating objects goes
 * through the engine, which must exist.
 */
#include "platform/adsdk/TestAdWidgets.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink {

// The match is exact, including case; an unknown name gets a grey rather than failing.
Color TestAdWidgets::Accent(std::string_view network) {
  if (network == "Admob") return {0.22f, 0.5f, 0.96f, 1.0f};
  if (network == "Applovin") return {0.1f, 0.68f, 0.62f, 1.0f};
  return {0.4f, 0.45f, 0.55f, 1.0f};
}

Color TestAdWidgets::AccentDark(std::string_view network) {
  const Color c = Accent(network);
  // Blue is cut less than red and green, which keeps the shade slightly cool: Admob's 0.96 becomes
  // 0.576.
  return {c.r * 0.55f, c.g * 0.55f, c.b * 0.6f, 1.0f};
}

SceneObject* TestAdWidgets::Node(const char* name, SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 position) {
  SceneObject* o = Engine::Instance().CreateObject(name, parent ? &parent->transform() : nullptr);
  auto* r = o->AddComponent<RectLayout>();
  r->anchorMin = r->anchorMax = anchor;
  // The anchor is also the pivot, so the position is the offset between matching points of object
  // and parent: with anchor {1, 0.5} and position {-6, 0} the right edge sits 6 inside the
  // parent's right edge.
  r->pivot = anchor;
  r->sizeDelta = size;
  r->SetAnchoredPosition(position);
  return o;
}

SceneObject* TestAdWidgets::Fill(const char* name, SceneObject* parent, float left, float top, float right,
                                 float bottom) {
  SceneObject* o = Engine::Instance().CreateObject(name, parent ? &parent->transform() : nullptr);
  o->AddComponent<RectLayout>()->Stretch(left, top, right, bottom);
  return o;
}

UiImage* TestAdWidgets::Panel(SceneObject* object, Color color, float cornerRadius, bool shadow) {
  // Adds a new image on every call, so call it once per object and make later changes through the
  // returned pointer.
  auto* image = object->AddComponent<UiImage>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  if (shadow) {
    image->shadowColor = kShadow;
    image->shadowOffset = {0, 4};
    image->shadowSoftness = 12;
  }
  return image;
}

UiText* TestAdWidgets::Label(SceneObject* object, std::string text, float size, Color color, bool bold) {
  auto* t = object->AddComponent<UiText>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  return t;
}

UiButton* TestAdWidgets::Button(SceneObject* object, Color color, float cornerRadius, std::string text, float textSize,
                                Color textColor, std::function<void()> onClick) {
  Panel(object, color, cornerRadius);
  auto* button = object->AddComponent<UiButton>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The text sits on a child that fills the button; an empty text adds no child.
  if (!text.empty()) Label(Fill("Label", object), std::move(text), textSize, textColor, true);
  return button;
}

UiButton* TestAdWidgets::CloseButton(SceneObject* parent, Vec2 anchor, Vec2 position, float diameter,
                                     std::function<void()> onClick) {
  SceneObject* o = Node("TestAdCloseButton", parent, anchor, {diameter, diameter}, position);
  UiImage* disc = Panel(o, {1, 1, 1, 0.96f}, 0);
  disc->shape = UiShape::Ellipse;
  disc->shadowColor = kShadow;
  disc->shadowOffset = {0, 2};
  disc->shadowSoftness = 8;
  auto* button = o->AddComponent<UiButton>();
  // The back action closes the ad through the same listener as a tap.
  button->respondsToBack = true;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  SceneObject* cross = Node("Cross", o, {0.5f, 0.5f}, {diameter * 0.42f, diameter * 0.42f});
  Panel(cross, kInk, 0)->shape = UiShape::Cross;
  // The disc stays the raycast target, so a tap on the cross still presses the button.
  cross->GetComponent<UiImage>()->raycastTarget = false;
  return button;
}

SceneObject* TestAdWidgets::TestMark(SceneObject* parent, Vec2 anchor, Vec2 position, float height,
                                     std::string_view network, Color networkTextColor, std::string_view markText) {
  // Widths are estimated from the byte count, not measured. At height 20 a four-letter mark gets
  // 20 x 2.22 = 44.4 and the name Admob 42 + 8 = 50; the name's node is 4 narrower than that,
  // which leaves the gap after the pill.
  const float pillWidth = height * (0.9f + 0.33f * static_cast<float>(markText.size()));
  const float nameWidth = height * 0.42f * static_cast<float>(network.size()) + height * 0.4f;
  SceneObject* mark = Node("TestAdMark", parent, anchor, {pillWidth + nameWidth, height}, position);
  SceneObject* pill = Node("Pill", mark, {0, 0.5f}, {pillWidth, height});
  Panel(pill, kTestMark, height * 0.5f)->raycastTarget = false;
  Label(Fill("Text", pill), std::string(markText), height * 0.56f, kInk, true);
  SceneObject* name = Node("Network", mark, {1, 0.5f}, {nameWidth - height * 0.2f, height});
  UiText* t = Label(name, std::string(network), height * 0.56f, networkTextColor, true);
  t->alignment = TextAlign::Left;
  return mark;
}

namespace {
// Decoration for Picture: not a raycast target, so it takes no taps from the ad's button.
UiImage* Shape(SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, Color color,
               UiShape shape) {
  UiImage* image = TestAdWidgets::Panel(TestAdWidgets::Node(name, parent, anchor, size, position), color, 0);
  image->shape = shape;
  image->raycastTarget = false;
  return image;
}
}  // namespace

SceneObject* TestAdWidgets::Picture(SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 position,
                                    std::string_view network) {
  const float w = size.x, h = size.y;
  const float radius = std::min(w, h) * 0.08f;
  SceneObject* picture = Node("Picture", parent, anchor, size, position);
  Panel(picture, Accent(network), radius)->raycastTarget = false;
  const Color ground = AccentDark(network);
  Shape(picture, "Sun", {1, 0}, {h * 0.24f, h * 0.24f}, {-w * 0.07f, h * 0.1f}, kTestMark, UiShape::Ellipse);
  // The hills' lower halves sink into the ground band, so nothing pokes out of the picture.
  const float groundHeight = h * 0.22f;
  SceneObject* band = Node("Ground", picture, {0.5f, 1}, {w, groundHeight});
  Panel(band, ground, radius)->raycastTarget = false;
  const float hillTop = h - groundHeight;
  // The hills share the ground's colour and are centred on its top edge. In a picture 130 high
  // that edge is at 101.4, and this hill, 39 high, runs from 81.9 to 120.9.
  Shape(picture, "Hill", {0, 0}, {w * 0.5f, h * 0.3f}, {w * 0.05f, hillTop - h * 0.15f}, ground, UiShape::Ellipse);
  Shape(picture, "Hill", {0, 0}, {w * 0.44f, h * 0.24f}, {w * 0.5f, hillTop - h * 0.12f}, ground, UiShape::Ellipse);
  // The star ends at 0.54 of the height, clear of the higher hill, which starts at 0.63.
  UiImage* star =
      Shape(picture, "Star", {0.5f, 0}, {h * 0.36f, h * 0.36f}, {0, h * 0.18f}, Color::White(), UiShape::Star);
  // This shadow scales with the picture, unlike the fixed one Panel gives.
  star->shadowColor = {0, 0, 0, 0.18f};
  star->shadowOffset = {0, h * 0.02f};
  star->shadowSoftness = h * 0.04f;
  return picture;
}

}  // namespace ink
