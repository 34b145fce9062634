/*
 * Reads and writes PNG files through stb, reporting failure as false with a reason in `error`.
 */
#include "platform/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace ink {

bool PngFile::Read(const std::string& path, PixelImage& image, std::string& error) {
  image = PixelImage{};
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "unknown error";
    return false;
  }
  image.width = width;
  image.height = height;
  // Copied out at 4 bytes a pixel, so 2 by 3 takes 24, before stb's buffer is freed.
  image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return true;
}

bool PngFile::Write(const std::string& path, int width, int height, const uint8_t* rgba, int pitch,
                    std::string& error) {
  if (width <= 0 || height <= 0 || !rgba) {
    error = "empty picture";
    return false;
  }
  if (stbi_write_png(path.c_str(), width, height, 4, rgba, pitch) == 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace ink
