#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;
class UiButton;
class UiImage;
class UiText;

// The building blocks every test ad is drawn with, so that all of them share one friendly look: white cards with
// soft shadows, the network's accent colour, and a "Test Ad" mark naming the network.
class TestAdWidgets {
 public:
  static constexpr Color kInk{0.13f, 0.17f, 0.27f, 1.0f};
  static constexpr Color kMuted{0.42f, 0.46f, 0.55f, 1.0f};
  static constexpr Color kShadow{0.03f, 0.05f, 0.12f, 0.25f};
  static constexpr Color kTestMark{1.0f, 0.76f, 0.16f, 1.0f};

  // "Admob" blue, "Applovin" teal; anything else a neutral slate.
  static Color Accent(std::string_view network);
  static Color AccentDark(std::string_view network);

  // An element anchored at `anchor` (fractions of the parent, from its top left), with its pivot there too.
  static SceneObject* Node(const char* name, SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 position = {});
  // An element filling its parent less the margins.
  static SceneObject* Fill(const char* name, SceneObject* parent, float left = 0, float top = 0, float right = 0,
                           float bottom = 0);
  static UiImage* Panel(SceneObject* object, Color color, float cornerRadius, bool shadow = false);
  static UiText* Label(SceneObject* object, std::string text, float size, Color color, bool bold = false);
  // A tappable panel with a centred label.
  static UiButton* Button(SceneObject* object, Color color, float cornerRadius, std::string text, float textSize,
                          Color textColor, std::function<void()> onClick);
  // A round close button with a cross, `diameter` across, at `position` from `anchor`.
  static UiButton* CloseButton(SceneObject* parent, Vec2 anchor, Vec2 position, float diameter,
                               std::function<void()> onClick);
  // The yellow "Test Ad" pill with the network's name beside it; `height` sets its scale.
  static SceneObject* TestMark(SceneObject* parent, Vec2 anchor, Vec2 position, float height, std::string_view network,
                               Color networkTextColor = kMuted, std::string_view mark = "Test Ad");
  // The ads' picture, drawn from shapes that all stay inside its rectangle: the network's sky, a sun, a star and
  // rolling hills.
  static SceneObject* Picture(SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 position, std::string_view network);
};

}  // namespace ink
