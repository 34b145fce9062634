/*
 * Breaks a string into lines and draws each as a textured quad, with an optional shadow beneath.
 * DrawUi turns the font size into pixels, lets FittedPixelSize shrink it when asked, and calls
 * Layout only if the text, size, width or style differs from the last layout. It then fetches a
 * texture for each line through that line's slot and places it by the alignments. Sizes are
 * measured in pixels and divided by the canvas scale to get back to canvas units.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiMesh.h"

namespace ink {

void UiText::Layout(FontCache& fonts, int pixelSize, int widthPixels) {
  // These copies are what DrawUi compares on the next draw to decide whether the lines still
  // stand.
  laidText_ = text;
  laidPixelSize_ = pixelSize;
  laidWidth_ = widthPixels;
  laidBold_ = bold;
  laidWrap_ = wrap;
  lines_.clear();
  const FontWeight weight = bold ? FontWeight::Bold : FontWeight::Regular;
  // The line height depends on the font alone, and measuring shapes text (a buffer from the heap each time): a
  // label whose text changes while its size stays, a countdown, measures it once.
  if (&fonts != heightFonts_ || pixelSize != heightPixelSize_ || bold != heightBold_) {
    lineHeight_ = fonts.Measure("Ag", pixelSize, weight).y;
    heightFonts_ = &fonts;
    heightPixelSize_ = pixelSize;
    heightBold_ = bold;
  }

  std::string_view rest = text;
  std::string line;
  // Runs once more after a final newline, so "a\n" gives two lines, the second empty. At npos,
  // substr takes the rest of the text.
  while (true) {
    const size_t end = rest.find('\n');
    const std::string_view paragraph = rest.substr(0, end);
    if (!wrap) {
      lines_.emplace_back(paragraph);
    } else {
      line.clear();
      std::string_view words = paragraph;
      while (!words.empty()) {
        const size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        words = space == std::string_view::npos ? std::string_view{} : words.substr(space + 1);
        // Two spaces in a row give an empty word. Skipping it means that wrapped text keeps a
        // single space between words.
        if (word.empty()) continue;
        // Words are added while the joined line still fits: if "one two" fits and "one two three"
        // does not, the first is stored and "three" starts the next line.
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        // A word longer than the width gets a line of its own and overflows it.
        if (line.empty() || fonts.Measure(candidate, pixelSize, weight).x <= widthPixels) {
          line = std::move(candidate);
        } else {
          lines_.push_back(line);
          line.assign(word);
        }
      }
      // Stores the last line of the paragraph, even when empty, so a blank paragraph still takes
      // up a line's height.
      lines_.push_back(line);
    }
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  // Old slots belonged to the former lines, so each new line starts with an empty one.
  lineSlots_.assign(lines_.size(), FontCache::Slot{});
}

int UiText::FittedPixelSize(FontCache& fonts, int pixelSize, int minimumPixelSize, int fitPixels) {
  // Fitting may measure the text at many sizes, so the answer is kept until one of these inputs
  // changes.
  if (text == fitText_ && pixelSize == fitFromPixelSize_ && minimumPixelSize == fitMinimum_ && fitPixels == fitPixels_)
    return fitPixelSize_;
  fitText_ = text;
  fitFromPixelSize_ = pixelSize;
  fitMinimum_ = minimumPixelSize;
  fitPixels_ = fitPixels;
  const FontWeight weight = bold ? FontWeight::Bold : FontWeight::Regular;
  // The widest line decides the size for the whole text. Splitting at newlines is enough, because
  // DrawUi fits only text that does not wrap.
  auto widest = [&](int size) {
    int w = 0;
    std::string_view rest = text;
    while (true) {
      const size_t end = rest.find('\n');
      w = std::max(w, fonts.Measure(rest.substr(0, end), size, weight).x);
      if (end == std::string_view::npos) break;
      rest = rest.substr(end + 1);
    }
    return w;
  };
  // Goes down a pixel at a time and stops at the minimum even if the text is still too wide: from
  // 40 with a minimum of 38, it tries 40 and 39, then settles for 38.
  int size = pixelSize;
  while (size > minimumPixelSize && widest(size) > fitPixels) --size;
  fitPixelSize_ = size;
  return size;
}

void UiText::DrawUi(const UiDrawContext& ctx) {
  const Color tint = EffectiveColor();
  // A popup's first frame has it scaled to nothing.
  if (text.empty() || tint.a <= 0.0f || ctx.canvasScale <= 0.0f || ctx.PixelsPerUnit() <= 1e-4f) return;
  FontCache& fonts = ctx.renderer.Fonts();
  if (!fonts.Ok()) return;
  // A font size of 32 at a canvas scale of 1.5 is rendered at 48 pixels.
  int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * ctx.canvasScale)), 1, 512);
  if (minFontSize > 0.0f && !wrap) {
    // Capped at the wanted size, so a minimum larger than the font size cannot enlarge the text.
    const int minimum = std::clamp(static_cast<int>(std::lround(minFontSize * ctx.canvasScale)), 1, pixelSize);
    // Rounded down, so that a line judged to fit does not stick out by part of a pixel.
    const int fitPixels = static_cast<int>(std::floor(ctx.rect.width * ctx.canvasScale));
    pixelSize = FittedPixelSize(fonts, pixelSize, minimum, fitPixels);
  }
  // Zero without wrap, so a change of the rectangle's width does not cause a new layout.
  const int widthPixels = wrap ? static_cast<int>(std::lround(ctx.rect.width * ctx.canvasScale)) : 0;
  if (text != laidText_ || pixelSize != laidPixelSize_ || widthPixels != laidWidth_ || bold != laidBold_ ||
      wrap != laidWrap_)
    Layout(fonts, pixelSize, widthPixels);

  const FontWeight weight = bold ? FontWeight::Bold : FontWeight::Regular;
  const float unitsPerPixel = 1.0f / ctx.canvasScale;  // texture pixels were rendered at the canvas scale
  const float lineHeight = static_cast<float>(lineHeight_) * unitsPerPixel;
  const float advance = lineHeight * lineSpacing;
  const float block = lines_.empty() ? 0.0f : advance * static_cast<float>(lines_.size() - 1) + lineHeight;
  const UiRect& r = ctx.rect;
  float y = r.y;
  if (verticalAlignment == UiVerticalAlign::Middle) y += (r.height - block) * 0.5f;
  if (verticalAlignment == UiVerticalAlign::Bottom) y += r.height - block;
  // Unscaled and unrotated text lands on whole pixels, where the glyphs are as crisp as they were rendered.
  const bool pixelExact = ctx.AxisAligned() && std::fabs(ctx.toScreen.a - ctx.canvasScale) < 1e-4f &&
                          std::fabs(ctx.toScreen.d - ctx.canvasScale) < 1e-4f;
  const SDL_Color textColor = Renderer::ToSdl(tint);
  Color shadowTinted = shadowColor;
  // The shadow fades together with the text.
  shadowTinted.a *= tint.a;
  const SDL_Color shadow = Renderer::ToSdl(shadowTinted);
  const Vec2 shadowShift = ctx.toScreen.ApplyVector(shadowOffset);

  // Slots are good with the fonts of the renderer that filled them only.
  if (slotsOn_ != ctx.renderer.Serial()) {
    lineSlots_.assign(lines_.size(), FontCache::Slot{});
    slotsOn_ = ctx.renderer.Serial();
  }
  for (size_t line = 0; line < lines_.size(); ++line) {
    const FontCache::Text t = fonts.Get(lines_[line], pixelSize, weight, lineSlots_[line]);
    // A line without a texture draws nothing, but y still moves on below, so the lines after it
    // keep their places.
    if (t.texture) {
      const float w = static_cast<float>(t.width) * unitsPerPixel;
      const float h = static_cast<float>(t.height) * unitsPerPixel;
      float x = r.x;
      if (alignment == TextAlign::Center) x += (r.width - w) * 0.5f;
      if (alignment == TextAlign::Right) x += r.width - w;
      Vec2 corners[4];
      if (pixelExact) {
        const Vec2 origin = ctx.ToScreen({x, y});
        // Only the origin is rounded, and the texture's own size is added to it, so one texel
        // covers one pixel: an origin of 10.4 and a width of 57 span 10 to 67.
        const float px = std::round(origin.x), py = std::round(origin.y);
        const float pw = static_cast<float>(t.width), ph = static_cast<float>(t.height);
        corners[0] = {px, py};
        corners[1] = {px + pw, py};
        corners[2] = {px + pw, py + ph};
        corners[3] = {px, py + ph};
      } else {
        corners[0] = ctx.ToScreen({x, y});
        corners[1] = ctx.ToScreen({x + w, y});
        corners[2] = ctx.ToScreen({x + w, y + h});
        corners[3] = ctx.ToScreen({x, y + h});
      }
      // Drawn before the text so that the glyphs cover it.
      if (shadow.a > 0) {
        Vec2 shifted[4];
        for (int i = 0; i < 4; ++i) shifted[i] = corners[i] + shadowShift;
        ctx.mesh.DrawTexture(t.texture, t.source, t.textureWidth, t.textureHeight, shifted, shadow);
      }
      ctx.mesh.DrawTexture(t.texture, t.source, t.textureWidth, t.textureHeight, corners, textColor);
    }
    y += advance;
  }
}

}  // namespace ink
