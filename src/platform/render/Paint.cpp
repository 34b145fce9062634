/*
 * Finds a paint's colour at a point, holding the end colours beyond a gradient's ends.
 */
#include "platform/render/Paint.h"

#include <algorithm>

namespace ink {

Color Paint::At(Vec2 p) const {
  switch (kind) {
    case Kind::Solid: return from;
    case Kind::Linear: {
      const Vec2 axis = end - start;
      const float len2 = axis.SqrLength();
      // Projects p onto the axis: from (0, 0) to (0, 4), p = (3, 1) gives t = 0.25. A zero-length
      // axis gives `from`.
      const float t = len2 > 0.0f ? std::clamp(Vec2::Dot(p - start, axis) / len2, 0.0f, 1.0f) : 0.0f;
      return Color::Lerp(from, to, t);
    }
    case Kind::Radial: {
      const float t = radius > 0.0f ? std::clamp((p - start).Length() / radius, 0.0f, 1.0f) : 1.0f;
      return Color::Lerp(from, to, t);
    }
  }
  return from;
}

}  // namespace ink
