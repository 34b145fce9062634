/*
 * Computes closed outlines for the UI shapes as point lists whose last point joins the first.
 * Build clears the output and picks the shape; the helpers append to whatever is there. Build's
 * answer tells the caller whether a fan from the average of the points covers the shape or it has
 * to be ear-clipped.
 */
#include "platform/ui/UiShapePath.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec2 InRect(const UiRect& r, float u, float v) { return {r.x + u * r.width, r.y + v * r.height}; }

}  // namespace

bool UiShapePath::Build(UiShape shape, const UiRect& rect, float cornerRadius, float pixelsPerUnit,
                        std::vector<Vec2>& out) {
  out.clear();
  // An empty rectangle leaves `out` empty, which UiMesh skips because it needs at least three
  // points.
  if (rect.width <= 0.0f || rect.height <= 0.0f) return true;
  switch (shape) {
    case UiShape::Rectangle: RoundedRect(rect, cornerRadius, pixelsPerUnit, out); return true;
    case UiShape::Ellipse: Ellipse(rect, pixelsPerUnit, out); return true;
    case UiShape::Star: Star(rect, 0.48f, out); return true;
    case UiShape::Triangle:
      // Its centroid sits at the rectangle's centre, so a play arrow looks centred in a round button.
      out.push_back(InRect(rect, 0.1f, 0.0f));
      out.push_back(InRect(rect, 1.0f, 0.5f));
      out.push_back(InRect(rect, 0.1f, 1.0f));
      return true;
    case UiShape::Check: {
      const Vec2 points[3] = {InRect(rect, 0.08f, 0.52f), InRect(rect, 0.38f, 0.82f), InRect(rect, 0.92f, 0.2f)};
      // The thickness follows the shorter side, so a 200 x 100 rectangle gets a stroke 17 units
      // wide. The bent stroke is not star-shaped, hence the false.
      ThickPolyline(points, 3, std::min(rect.width, rect.height) * 0.17f, out);
      return false;
    }
    case UiShape::Cross: {
      // A plus sign turned a quarter right, arms a fifth of the size thick.
      const Vec2 c = rect.Center();
      const float h = 0.1f, a = 0.5f;
      const Vec2 plus[12] = {{-h, -a}, {h, -a}, {h, -h}, {a, -h}, {a, h}, {h, h},
                             {h, a},   {-h, a}, {-h, h}, {-a, h}, {-a, -h}, {-h, -h}};
      const float k = std::sqrt(0.5f);
      for (const Vec2& p : plus) {
        const Vec2 turned{(p.x - p.y) * k, (p.x + p.y) * k};
        // Scaled after turning, so the arms follow the diagonals of a rectangle that is not
        // square. The corner (0.1, -0.5) turns to about (0.42, -0.28) and grows to (0.49, -0.33),
        // still within half the size.
        out.push_back({c.x + turned.x * rect.width * 1.15f, c.y + turned.y * rect.height * 1.15f});
      }
      return true;
    }
  }
  return true;
}

void UiShapePath::RoundedRect(const UiRect& r, float radius, float pixelsPerUnit, std::vector<Vec2>& out) {
  // More than half the shorter side would make opposite corners overlap.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // A curve of less than half a pixel would not show, so four plain corners do.
  if (radius * pixelsPerUnit < 0.5f) {
    out.insert(out.end(), {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}});
    return;
  }
  // About 2.5 pixels of radius per segment: a radius of 20 pixels gives 8 segments, so 9 points a
  // corner and 36 in all.
  const int segments = std::clamp(static_cast<int>(radius * pixelsPerUnit / 2.5f), 3, 16);
  const Vec2 centres[4] = {{r.Right() - radius, r.y + radius},
                           {r.Right() - radius, r.Bottom() - radius},
                           {r.x + radius, r.Bottom() - radius},
                           {r.x + radius, r.y + radius}};
  // Clockwise on screen from the top of the top-right corner; each corner turns a quarter.
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -kPi * 0.5f + corner * kPi * 0.5f;
    // Both ends of the arc are included, because the straight sides run between them. At the
    // largest radius neighbouring arcs can meet in the same point; ComputeMiters copes with such
    // zero-length edges.
    for (int s = 0; s <= segments; ++s) {
      const float t = start + (kPi * 0.5f) * static_cast<float>(s) / static_cast<float>(segments);
      out.push_back({centres[corner].x + std::cos(t) * radius, centres[corner].y + std::sin(t) * radius});
    }
  }
}

void UiShapePath::Ellipse(const UiRect& r, float pixelsPerUnit, std::vector<Vec2>& out) {
  const float rx = r.width * 0.5f, ry = r.height * 0.5f;
  const float perimeter = 2.0f * kPi * std::max(rx, ry) * pixelsPerUnit;
  // Roughly one segment per 4 pixels of a circle with the larger radius: 20 pixels gives 31. The
  // limits keep tiny ellipses round and huge ones affordable.
  const int segments = std::clamp(static_cast<int>(perimeter / 4.0f), 12, 96);
  const Vec2 c = r.Center();
  for (int s = 0; s < segments; ++s) {
    const float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    out.push_back({c.x + std::cos(t) * rx, c.y + std::sin(t) * ry});
  }
}

void UiShapePath::Star(const UiRect& r, float innerRatio, std::vector<Vec2>& out) {
  // A regular star spans less height than width; centre it on its own extent, not on its circle.
  const float top = -1.0f, bottom = std::cos(kPi / 5.0f);
  // The side tips reach sin 72° = 0.951 of the radius, so dividing by that fills the width; 0.98
  // leaves one percent free on each side.
  const float rx = r.width * 0.5f / std::sin(2.0f * kPi / 5.0f) * 0.98f;
  // Tip to feet is 1.809 radii. A height of 100 gives ry 55.3, with the centre 55.3 below the top
  // and the feet 44.7 below that.
  const float ry = r.height / (bottom - top);
  const Vec2 c{r.x + r.width * 0.5f, r.y - top * ry};
  for (int i = 0; i < 10; ++i) {
    const float t = -kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
    const float k = (i % 2 == 0) ? 1.0f : innerRatio;
    out.push_back({c.x + std::cos(t) * rx * k, c.y + std::sin(t) * ry * k});
  }
}

void UiShapePath::ThickPolyline(const Vec2* p, int count, float thickness, std::vector<Vec2>& out) {
  if (count < 2) return;
  const float half = thickness * 0.5f;
  auto normalAt = [&](int segment) {
    const Vec2 d = (p[segment + 1] - p[segment]).Normalized();
    return Vec2{-d.y, d.x};
  };
  auto offsetAt = [&](int i) {
    if (i == 0) return normalAt(0) * half;
    if (i == count - 1) return normalAt(count - 2) * half;
    const Vec2 n0 = normalAt(i - 1), n1 = normalAt(i);
    Vec2 m = (n0 + n1).Normalized();
    // Lengthened so the stroke keeps its thickness around the bend: a right angle gives 1.41 times
    // `half`. The 0.3 limits the spike at very sharp bends.
    return m * (half / std::max(Vec2::Dot(m, n1), 0.3f));
  };
  // Out along one side and back along the other, so the points form a single closed outline; three
  // points give six.
  for (int i = 0; i < count; ++i) out.push_back(p[i] + offsetAt(i));
  for (int i = count - 1; i >= 0; --i) out.push_back(p[i] - offsetAt(i));
}

}  // namespace ink
