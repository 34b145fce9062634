#pragma once

#include <cmath>

#include "platform/engine/Vec2.h"

namespace ink {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr bool operator==(const Affine2&) const = default;

  static Affine2 FromTRS(Vec2 t, float rotationDegrees, Vec2 s) {
    // Most nodes are not turned, and every world matrix builds one of these per ancestor: at +0 degrees the
    // cosine is exactly 1 and the sine exactly +0, so the products below are those of the general case, bit
    // for bit, without the sine and cosine.
    if (rotationDegrees == 0.0f && !std::signbit(rotationDegrees))
      return {1.0f * s.x, 0.0f * s.x, -0.0f * s.y, 1.0f * s.y, t.x, t.y};
    float r = rotationDegrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine2 inv{d * id, -b * id, -c * id, a * id, 0, 0};
    inv.tx = -(inv.a * tx + inv.c * ty);
    inv.ty = -(inv.b * tx + inv.d * ty);
    return inv;
  }
};

}  // namespace ink
