#include "platform/engine/Affine2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace ink::test {
namespace {

// The matrix of a placement as the sine and cosine give it, with no shortcut for any angle.
Affine2 Turned(Vec2 t, float degrees, Vec2 s) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// Whatever shortcut FromTRS takes, every world matrix (and so every position, contact and pixel) must come out
// as the sine and cosine make it, down to the sign of a zero.
TEST(Affine2, APlacementsMatrixIsTheOneItsSineAndCosineGiveBitForBit) {
  const float angles[] = {0.0f, -0.0f, 90.0f, 30.0f, -45.0f, 180.0f};
  const Vec2 scales[] = {{1.0f, 1.0f}, {-2.0f, 3.0f}, {0.5f, -1.0f}, {0.0f, -0.0f}, {-1.0f, -1.0f}};
  const Vec2 t{3.5f, -2.25f};
  for (float angle : angles)
    for (Vec2 s : scales) {
      const Affine2 got = Affine2::FromTRS(t, angle, s);
      const Affine2 expected = Turned(t, angle, s);
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
          << "at " << angle << (std::signbit(angle) ? " (negative zero)" : "") << " degrees, scale " << s.x << ", "
          << s.y;
    }
}

}  // namespace
}  // namespace ink::test
