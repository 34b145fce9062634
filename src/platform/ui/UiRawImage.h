#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/UiGraphic.h"

namespace ink {

struct Sprite;

// A picture from an image file (PNG, and the JPEG, BMP, TGA and GIF files the stb decoder also reads), stretched
// over the element's rectangle and tinted by `color`. The file is read once per renderer, on the first draw that
// needs it, and kept in that renderer's sprite pages under its path, so every image showing one file shares one
// copy and nothing is read again while the screen stays the same. A file that cannot be read draws nothing (one
// warning per path).
class UiRawImage : public UiGraphic {
 public:
  std::string texturePath;      // empty: nothing is drawn
  bool preserveAspect = false;  // fit the whole picture, centred, instead of stretching it

  UiRawImage() { raycastTarget = false; }  // a picture inside a button should not hide the button from a tap
  // Settings only: the loaded picture belongs to the renderer the original drew on.
  UiRawImage(const UiRawImage& other)
      : UiGraphic(other), texturePath(other.texturePath), preserveAspect(other.preserveAspect) {}

  void DrawUi(const UiDrawContext& context) override;

 private:
  // The picture of `texturePath` on this renderer, read the first time; null when it cannot be had.
  const Sprite* Picture(Renderer& renderer);

  std::string loadedPath_;       // what `sprite_` shows
  uint64_t loadedOn_ = 0;        // the renderer it was looked up on; 0: none yet
  const Sprite* sprite_ = nullptr;
};

}  // namespace ink
