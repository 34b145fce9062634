#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/FontCache.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiVerticalAlign.h"

namespace ink {

// Text inside the element's rectangle. Lines are laid out again only when the text, size, width or style
// changes, and each line's texture comes from the font cache, so a steady label costs no glyph rendering and no
// allocation. Scaling the object (a popup growing in) scales the drawn texture instead of rendering new sizes.
class UiText : public UiGraphic {
 public:
  std::string text;
  float fontSize = 32.0f;  // canvas units: pixels at the reference resolution
  TextAlign alignment = TextAlign::Center;
  UiVerticalAlign verticalAlignment = UiVerticalAlign::Middle;
  bool bold = false;
  bool wrap = false;         // break lines at spaces to fit the width; "\n" always breaks
  float lineSpacing = 1.0f;  // times the font's line height
  // Above 0, and without wrap: a line wider than the rectangle is drawn smaller, down to this size, so that it
  // fits (a text whose length is not known when the screen is laid out).
  float minFontSize = 0.0f;
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{0.0f, 2.0f};  // canvas units

  UiText() { raycastTarget = false; }  // labels rarely should take a tap meant for what is under them

  void SetText(std::string_view value) {
    if (text != value) text.assign(value);
  }

  void DrawUi(const UiDrawContext& context) override;

  // The lines as last laid out (empty before the first draw), and the pixel size they were laid out at.
  const std::vector<std::string>& Lines() const { return lines_; }
  int LaidPixelSize() const { return laidPixelSize_; }
  // The height of a line, in pixels, as last measured.
  int LineHeight() const { return lineHeight_; }

 private:
  void Layout(FontCache& fonts, int pixelSize, int widthPixels);
  // The pixel size that makes the widest line fit `fitPixels`, between the two sizes.
  int FittedPixelSize(FontCache& fonts, int pixelSize, int minimumPixelSize, int fitPixels);

  std::string laidText_;
  int laidPixelSize_ = 0;
  int laidWidth_ = -1;
  int fitFromPixelSize_ = 0;  // what the fitted size was found from: the text, the wanted size and the width
  int fitMinimum_ = 0;
  int fitPixels_ = -1;
  std::string fitText_;
  int fitPixelSize_ = 0;
  bool laidBold_ = false;
  bool laidWrap_ = false;
  int lineHeight_ = 0;  // pixels
  const FontCache* heightFonts_ = nullptr;  // what lineHeight_ was measured with
  int heightPixelSize_ = 0;
  bool heightBold_ = false;
  std::vector<std::string> lines_;
  std::vector<FontCache::Slot> lineSlots_;  // where each line's text was found in the fonts last drawn with
  uint64_t slotsOn_ = 0;                    // the serial of the renderer whose fonts those are
};

}  // namespace ink
