#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace ink {

// RGBA bytes, rows top to bottom, straight (not premultiplied) alpha: what SDL textures and PNG files take.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  SDL_Color At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace ink
