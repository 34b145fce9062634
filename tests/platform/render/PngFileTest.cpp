/*
 * Exercises PNG reading and writing on real files: known pixels of a shipped picture, a round trip
 * through the temporary directory, and paths that cannot be opened. Read and Write report success
 * by their result and the reason for a failure through the error string.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

// A shipped picture reads to the pixels it always had: these were read from it by the previous decoder.
TEST(PngFile, ReadsAShippedPictureToItsKnownPixels) {
  PixelImage image;
  std::string error;
  ASSERT_TRUE(PngFile::Read((fs::path(INK_DATA_DIR) / "levels" / "difficulty.png").string(), image, error)) << error;
  EXPECT_EQ(image.width, 1210);
  EXPECT_EQ(image.height, 462);
  struct Spot {
    int x, y;
    uint8_t r, g, b, a;
  };
  // The last two spots differ by one in red, and the comparison is exact, so even a rounding slip
  // in decoding shows.
  const Spot spots[] = {
      {0, 0, 255, 255, 255, 255},
      {1000, 400, 227, 227, 227, 255},
      {1144, 91, 59, 111, 182, 255},
      {832, 133, 60, 111, 182, 255},
  };
  for (const Spot& s : spots) {
    const SDL_Color c = image.At(s.x, s.y);
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{s.r, s.g, s.b, s.a})) << s.x << "," << s.y;
  }
}

// Every byte survives a write and a read, alpha included, from rows padded past their pixels (as surfaces are).
TEST(PngFile, WritesRowsWithPaddingAndReadsBackTheSameBytes) {
  const fs::path path = fs::temp_directory_path() / ("inkshield-png-" + std::to_string(::getpid()) + ".png");
  constexpr int w = 7, h = 5, pitch = w * 4 + 12;
  // Each row is 28 pixel bytes and 12 of padding. The 0xEE filler would turn up among the pixels
  // if the writer ignored the pitch.
  std::vector<uint8_t> rows(static_cast<size_t>(pitch) * h, 0xEE);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x) rows[static_cast<size_t>(y * pitch + x)] = static_cast<uint8_t>(x * 37 + y * 11);
  std::string error;
  ASSERT_TRUE(PngFile::Write(path.string(), w, h, rows.data(), pitch, error)) << error;
  PixelImage image;
  ASSERT_TRUE(PngFile::Read(path.string(), image, error)) << error;
  // Removed before the comparisons, since a failing ASSERT returns at once and would leave the
  // file behind.
  fs::remove(path);
  ASSERT_EQ(image.width, w);
  ASSERT_EQ(image.height, h);
  // The picture read back has no padding, so the strides differ: row 1 starts at byte 28 there and
  // at byte 40 in the source, both holding 11.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      ASSERT_EQ(image.rgba[static_cast<size_t>(y * w * 4 + x)], rows[static_cast<size_t>(y * pitch + x)])
          << x << "," << y;
}

TEST(PngFile, AMissingFileOrAnUnwritablePlaceFailsWithAReason) {
  PixelImage image;
  std::string error;
  EXPECT_FALSE(PngFile::Read("/nonexistent/picture.png", image, error));
  EXPECT_TRUE(image.Empty());
  EXPECT_FALSE(error.empty());
  const uint8_t pixel[4] = {1, 2, 3, 4};
  // Emptied so that the reason left by the failed read cannot satisfy the check on the write.
  error.clear();
  EXPECT_FALSE(PngFile::Write("/nonexistent/dir/picture.png", 1, 1, pixel, 4, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ink
