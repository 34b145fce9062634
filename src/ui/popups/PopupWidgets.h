#pragma once

#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;
class UiButton;
class UiImage;
class UiText;

// The pieces the game's popups are made of, in the look of the level HUD: white rounded panels, an orange
// ribbon for the title, gold stars, pill and round buttons with white bold labels. Positions are canvas units
// from the anchor point inside the parent's rectangle (anchors and pivots as fractions from the top left).
class PopupWidgets {
 public:
  static constexpr Color kNavy{0.16f, 0.22f, 0.38f, 1.0f};
  static constexpr Color kGrey{0.4f, 0.45f, 0.55f, 1.0f};
  static constexpr Color kGold{1.0f, 0.78f, 0.18f, 1.0f};
  static constexpr Color kOrange{1.0f, 0.55f, 0.25f, 1.0f};
  static constexpr Color kGreen{0.33f, 0.78f, 0.5f, 1.0f};
  static constexpr Color kBlue{0.33f, 0.62f, 0.98f, 1.0f};
  static constexpr Color kRed{0.95f, 0.36f, 0.36f, 1.0f};
  static constexpr Color kShadow{0.05f, 0.08f, 0.2f, 0.28f};
  // A star not earned: the art painted black.
  static constexpr Color kUnlit{0.0f, 0.0f, 0.0f, 1.0f};

  // A laid-out element, its pivot at `position` from the anchor point.
  static SceneObject* Node(const char* name, SceneObject& parent, Vec2 anchor, Vec2 size, Vec2 position = {},
                           Vec2 pivot = {0.5f, 0.5f});
  static UiImage* Panel(SceneObject& object, Color color, float radius, bool shadow = true);
  // A label filling `parent`.
  static UiText* Label(SceneObject& parent, const char* name, const char* text, float size, Color color,
                       bool bold = true);
  // The title ribbon centred on the top edge of `panel`.
  static UiText* Ribbon(SceneObject& panel, const char* title, Color color);
  static UiButton* PillButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                              Color color, const char* text);
  static UiButton* RoundButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float diameter,
                               Color color, const char* glyph, float glyphSize);
  // A gold star, shown unlit (painted black).
  static UiImage* Star(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float size);

  // Adds `step` to a popup's action field, to run after what the field already holds (a popup's closing steps
  // are collected this way: its destroy step first, then what follows).
  static void AppendStep(std::function<void()>& action, std::function<void()> step);
};

}  // namespace ink
