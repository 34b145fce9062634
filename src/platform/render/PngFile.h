#pragma once

#include <cstdint>
#include <string>

#include "platform/render/PixelImage.h"

namespace ink {

// PNG files in and out, as straight-alpha RGBA. The decoder and encoder are the small single-file ones the
// engine already links, so reading a picture does not load a library per image format at start-up.
class PngFile {
 public:
  // On failure `image` is left empty and `error` says why.
  static bool Read(const std::string& path, PixelImage& image, std::string& error);
  // Rows of `width` RGBA pixels, `pitch` bytes apart, top to bottom.
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba, int pitch,
                    std::string& error);
};

}  // namespace ink
