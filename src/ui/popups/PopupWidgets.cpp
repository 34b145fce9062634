/*
 * Makes the laid-out nodes, images, labels and buttons that popup templates are assembled from.
 * Node places an element and Panel paints it; Ribbon and the two button makers combine these with
 * Label, while Star sets up its own image. Each maker returns the piece it added so that the
 * caller can adjust it or keep a reference. AppendStep stands apart: it chains callbacks for the
 * popups' opening and closing.
 */
#include "ui/popups/PopupWidgets.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ink {

SceneObject* PopupWidgets::Node(const char* name, SceneObject& parent, Vec2 anchor, Vec2 size, Vec2 position,
                                Vec2 pivot) {
  SceneObject* o = Engine::Instance().CreateObject(name, &parent.transform());
  auto* rect = o->AddComponent<RectLayout>();
  // Both anchors are the same point, so sizeDelta is the element's full size and does not stretch
  // with the parent.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return o;
}

UiImage* PopupWidgets::Panel(SceneObject& object, Color color, float radius, bool shadow) {
  auto* image = object.AddComponent<UiImage>();
  image->color = color;
  image->cornerRadius = radius;
  // With shadow false the image keeps whatever shadow UiImage starts with.
  if (shadow) image->shadowColor = kShadow;
  return image;
}

UiText* PopupWidgets::Label(SceneObject& parent, const char* name, const char* text, float size, Color color,
                            bool bold) {
  SceneObject* o = Engine::Instance().CreateObject(name, &parent.transform());
  auto* t = o->AddComponent<UiText>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  return t;
}

UiText* PopupWidgets::Ribbon(SceneObject& panel, const char* title, Color color) {
  // Centred on the panel's top edge, a 76 unit ribbon has 38 units above it and 38 inside. The
  // corner radius of 38 is half the height, which rounds the ends fully.
  SceneObject* ribbon = Node("Ribbon", panel, {0.5f, 0.0f}, {340, 76});
  Panel(*ribbon, color, 38);
  UiText* text = Label(*ribbon, "Title", title, 32, Color::White());
  text->shadowColor = {0, 0, 0, 0.2f};
  return text;
}

UiButton* PopupWidgets::PillButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                                   Color color, const char* text) {
  SceneObject* o = Node(name, parent, anchor, size, position);
  // Half the height makes the ends semicircles at any size: a 78 unit tall button gets a radius of
  // 39.
  UiImage* face = Panel(*o, color, size.y * 0.5f);
  auto* button = o->AddComponent<UiButton>();
  button->targetGraphic = face;
  Label(*o, "Label", text, 30, Color::White())->shadowColor = {0, 0, 0, 0.2f};
  return button;
}

UiButton* PopupWidgets::RoundButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position,
                                    float diameter, Color color, const char* glyph, float glyphSize) {
  SceneObject* o = Node(name, parent, anchor, {diameter, diameter}, position);
  UiImage* face = Panel(*o, color, 0);
  face->shape = UiShape::Ellipse;
  face->outlineWidth = 3;
  face->outlineColor = {1, 1, 1, 0.9f};
  auto* button = o->AddComponent<UiButton>();
  button->targetGraphic = face;
  // A null glyph gives a plain disc with no label.
  if (glyph) Label(*o, "Glyph", glyph, glyphSize, Color::White())->shadowColor = {0, 0, 0, 0.18f};
  return button;
}

UiImage* PopupWidgets::Star(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float size) {
  SceneObject* o = Node(name, parent, anchor, {size, size}, position);
  auto* image = o->AddComponent<UiImage>();
  image->shape = UiShape::Star;
  image->baseColor = kGold;  // painted white: earned; painted black: not
  image->color = kUnlit;
  // Outline and shadow grow with the star, so stars of different sizes look alike: at 96 the
  // outline is 5.76 units wide, at 116 it is 6.96.
  image->outlineWidth = size * 0.06f;
  image->outlineColor = {1.0f, 0.93f, 0.7f, 1.0f};
  image->shadowColor = {0.05f, 0.08f, 0.2f, 0.22f};
  image->shadowOffset = {0, size * 0.06f};
  image->shadowSoftness = size * 0.12f;
  return image;
}

// Appending A, B and C in turn gives a chain that calls A, then B, then C. An empty step leaves
// the action as it was, and an empty action simply becomes the step, so the chain never calls an
// empty function.
void PopupWidgets::AppendStep(std::function<void()>& action, std::function<void()> step) {
  if (!step) return;
  if (!action) {
    action = std::move(step);
    return;
  }
  // The old action is moved into the new closure before the assignment, so the closure owns both
  // parts and does not refer back to the field it is stored in.
  action = [first = std::move(action), then = std::move(step)] {
    first();
    then();
  };
}

}  // namespace ink
