#include "platform/render/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Log.h"

namespace ink {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kMargin = 2;  // transparent pixels around the picture, so filtering never reaches a neighbour

Vec2 Rotate(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = ba.SqrLength();
  const float h = len2 > 0.0f ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length();
}

float BoxDistance(Vec2 p, Vec2 half) {
  const Vec2 q{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f);
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  float d = (p - v[0]).SqrLength();
  float sign = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float h = std::clamp(Vec2::Dot(w, e) / std::max(e.SqrLength(), 1e-12f), 0.0f, 1.0f);
    d = std::min(d, (w - e * h).SqrLength());
    // Crossing test along +x decides inside or outside, whatever the winding.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// Premultiplied "over".
void Blend(float* dst, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0.0f) return;
  dst[0] = c.r * a + dst[0] * (1.0f - a);
  dst[1] = c.g * a + dst[1] * (1.0f - a);
  dst[2] = c.b * a + dst[2] * (1.0f - a);
  dst[3] = a + dst[3] * (1.0f - a);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

VectorArt::VectorArt(std::string name, float pixelsPerUnit)
    : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {}

VectorArt& VectorArt::Add(Shape shape) {
  shapes_.push_back(std::move(shape));
  return *this;
}

VectorArt& VectorArt::Circle(Vec2 centre, float radius, Paint paint) {
  Shape s;
  s.kind = Kind::Circle;
  s.centre = centre;
  s.radius = std::fabs(radius);
  s.paint = paint;
  return Add(std::move(s));
}

VectorArt& VectorArt::Ellipse(Vec2 centre, Vec2 radii, Paint paint, float rotationDegrees) {
  Shape s;
  s.kind = Kind::Ellipse;
  s.centre = centre;
  s.extent = {std::max(std::fabs(radii.x), 1e-4f), std::max(std::fabs(radii.y), 1e-4f)};
  s.rotation = rotationDegrees * kPi / 180.0f;
  s.paint = paint;
  return Add(std::move(s));
}

VectorArt& VectorArt::Rect(Vec2 centre, Vec2 size, Paint paint, float rotationDegrees) {
  return RoundedRect(centre, size, 0.0f, paint, rotationDegrees);
}

VectorArt& VectorArt::RoundedRect(Vec2 centre, Vec2 size, float cornerRadius, Paint paint, float rotationDegrees) {
  Shape s;
  s.kind = Kind::RoundedRect;
  s.centre = centre;
  s.extent = {std::fabs(size.x), std::fabs(size.y)};
  s.radius = std::clamp(cornerRadius, 0.0f, std::min(s.extent.x, s.extent.y) * 0.5f);
  s.rotation = rotationDegrees * kPi / 180.0f;
  s.paint = paint;
  return Add(std::move(s));
}

VectorArt& VectorArt::Capsule(Vec2 a, Vec2 b, float radius, Paint paint) {
  Shape s;
  s.kind = Kind::Capsule;
  s.centre = a;
  s.extent = b;
  s.radius = std::fabs(radius);
  s.paint = paint;
  return Add(std::move(s));
}

VectorArt& VectorArt::Polygon(std::vector<Vec2> points, Paint paint) {
  if (points.size() < 3) {
    Log::Warning("VectorArt: '" + name_ + "': a polygon needs at least 3 points; left out");
    return *this;
  }
  Shape s;
  s.kind = Kind::Polygon;
  s.points = std::move(points);
  s.paint = paint;
  return Add(std::move(s));
}

VectorArt& VectorArt::Path(std::vector<Vec2> points, float width, Paint paint, bool closed) {
  if (points.empty()) {
    Log::Warning("VectorArt: '" + name_ + "': a path needs at least 1 point; left out");
    return *this;
  }
  Shape s;
  s.kind = Kind::Path;
  s.points = std::move(points);
  s.radius = std::fabs(width) * 0.5f;
  s.closed = closed;
  s.paint = paint;
  return Add(std::move(s));
}

VectorArt& VectorArt::Outline(Color color, float width) {
  if (shapes_.empty()) {
    Log::Warning("VectorArt: '" + name_ + "': an outline needs a shape before it");
    return *this;
  }
  shapes_.back().outlineColor = color;
  shapes_.back().outlineWidth = std::fabs(width);
  return *this;
}

std::vector<Vec2> VectorArt::Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, int segments) {
  segments = std::max(segments, 1);
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * float(i) / float(segments)) * kPi / 180.0f;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return points;
}

float VectorArt::Distance(const Shape& s, Vec2 p) {
  switch (s.kind) {
    case Kind::Circle: return (p - s.centre).Length() - s.radius;
    case Kind::Ellipse: {
      // A first-order distance: exact on the edge, which is all the coverage needs.
      const Vec2 q = Rotate(p - s.centre, -s.rotation);
      const Vec2 r = s.extent;
      const float k0 = Vec2{q.x / r.x, q.y / r.y}.Length();
      const float k1 = Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
      if (k1 < 1e-6f) return -std::min(r.x, r.y);
      return k0 * (k0 - 1.0f) / k1;
    }
    case Kind::RoundedRect: {
      const Vec2 q = Rotate(p - s.centre, -s.rotation);
      return BoxDistance(q, s.extent * 0.5f - Vec2{s.radius, s.radius}) - s.radius;
    }
    case Kind::Capsule: return SegmentDistance(p, s.centre, s.extent) - s.radius;
    case Kind::Polygon: return PolygonDistance(p, s.points);
    case Kind::Path: {
      float d = std::numeric_limits<float>::max();
      if (s.points.size() == 1) d = (p - s.points[0]).Length();
      for (size_t i = 1; i < s.points.size(); ++i) d = std::min(d, SegmentDistance(p, s.points[i - 1], s.points[i]));
      if (s.closed && s.points.size() > 2) d = std::min(d, SegmentDistance(p, s.points.back(), s.points.front()));
      return d - s.radius;
    }
  }
  return 1.0f;
}

void VectorArt::Extend(const Shape& s, Vec2& lo, Vec2& hi) {
  auto grow = [&](Vec2 a, Vec2 b) {
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
  };
  const float pad = s.outlineWidth * 0.5f;
  switch (s.kind) {
    case Kind::Circle: grow(s.centre - Vec2{s.radius + pad, s.radius + pad}, s.centre + Vec2{s.radius + pad, s.radius + pad}); break;
    case Kind::Ellipse:
    case Kind::RoundedRect: {
      // The rotated box's bounds; for an ellipse this is its bounding box's, a little generous.
      const Vec2 half = s.kind == Kind::Ellipse ? s.extent : s.extent * 0.5f;
      const float c = std::fabs(std::cos(s.rotation)), sn = std::fabs(std::sin(s.rotation));
      const Vec2 e{half.x * c + half.y * sn + pad, half.x * sn + half.y * c + pad};
      grow(s.centre - e, s.centre + e);
      break;
    }
    case Kind::Capsule: {
      const float r = s.radius + pad;
      grow(Vec2{std::min(s.centre.x, s.extent.x) - r, std::min(s.centre.y, s.extent.y) - r},
           Vec2{std::max(s.centre.x, s.extent.x) + r, std::max(s.centre.y, s.extent.y) + r});
      break;
    }
    case Kind::Polygon:
    case Kind::Path: {
      const float r = (s.kind == Kind::Path ? s.radius : 0.0f) + pad;
      for (Vec2 p : s.points) grow(p - Vec2{r, r}, p + Vec2{r, r});
      break;
    }
  }
}

template <typename Centre, typename Shade>
void VectorArt::ShadePolygonRows(const Shape& s, float halfOutline, PixelBox box, const Centre& pixelCentre,
                                 const Shade& shade) const {
  // A large polygon (a band of hills across the screen) costs every pixel a pass over every edge. Only pixels
  // near an edge need that exact distance: further than `reach` from every edge a pixel is simply inside (full
  // fill, no outline) or outside (nothing), which the row's crossings tell. One pixel of slack on top.
  const float reach = (std::max(0.5f, halfOutline + 0.5f) + 1.0f) / pixelsPerUnit_;
  const std::vector<Vec2>& v = s.points;
  std::vector<float> crossings;
  std::vector<std::pair<float, float>> near;  // x ranges, in world units, of the edges close to this row
  crossings.reserve(v.size());
  near.reserve(v.size());
  for (int row = box.y0; row < box.y1; ++row) {
    const float y = pixelCentre(row, box.x0).y;
    crossings.clear();
    near.clear();
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 a = v[i], b = v[j];
      // The same crossing rule as the exact distance: a half-open span in y, counted for points left of it.
      if ((y >= a.y) != (y >= b.y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      if (std::min(a.y, b.y) - reach <= y && y <= std::max(a.y, b.y) + reach)
        near.push_back({std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach});
    }
    std::sort(crossings.begin(), crossings.end());
    size_t passed = 0;  // crossings left of the pixel
    for (int col = box.x0; col < box.x1; ++col) {
      const Vec2 p = pixelCentre(row, col);
      while (passed < crossings.size() && crossings[passed] <= p.x) ++passed;
      bool close = false;
      for (const auto& [lo, hi] : near)
        if (lo <= p.x && p.x <= hi) {
          close = true;
          break;
        }
      if (close) {
        shade(row, col, p, Distance(s, p) * pixelsPerUnit_);
      } else if ((crossings.size() - passed) % 2 == 1) {
        shade(row, col, p, -reach * pixelsPerUnit_);  // well inside
      }
    }
  }
}

PixelImage VectorArt::Rasterize(Vec2* pivot) const {
  PixelImage image;
  if (shapes_.empty()) return image;
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (const Shape& s : shapes_) Extend(s, lo, hi);
  const float ppu = pixelsPerUnit_;
  // The pixel grid is aligned so that the origin falls on a pixel corner: a sprite then sits where it was drawn.
  const int x0 = static_cast<int>(std::floor(lo.x * ppu)) - kMargin;
  const int y0 = static_cast<int>(std::floor(lo.y * ppu)) - kMargin;
  const int x1 = static_cast<int>(std::ceil(hi.x * ppu)) + kMargin;
  const int y1 = static_cast<int>(std::ceil(hi.y * ppu)) + kMargin;
  image.width = x1 - x0;
  image.height = y1 - y0;
  constexpr int kMaxSide = 4096;
  if (image.width > kMaxSide || image.height > kMaxSide) {
    Log::Error("VectorArt: '" + name_ + "' is too large to rasterise at " + std::to_string(int(ppu)) +
               " pixels per unit");
    return {};
  }
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  // Every shape is composited in floats, a band of rows at a time: a full-screen picture's float image would be
  // four times its bytes (10 MB for a backdrop) for a moment.
  constexpr int kBandRows = 64;
  std::vector<float> premultiplied(static_cast<size_t>(image.width) * std::min(kBandRows, image.height) * 4);
  for (int band0 = 0; band0 < image.height; band0 += kBandRows) {
    const int band1 = std::min(image.height, band0 + kBandRows);
    std::fill(premultiplied.begin(), premultiplied.end(), 0.0f);
    for (const Shape& s : shapes_) {
      Vec2 slo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
      Vec2 shi{-slo.x, -slo.y};
      Extend(s, slo, shi);
      // Columns and rows (top row = highest y) that the shape can touch, one pixel of softness included.
      const int cx0 = std::max(0, static_cast<int>(std::floor(slo.x * ppu)) - 1 - x0);
      const int cx1 = std::min(image.width, static_cast<int>(std::ceil(shi.x * ppu)) + 1 - x0);
      const int ry0 = std::max(band0, y1 - static_cast<int>(std::ceil(shi.y * ppu)) - 1);
      const int ry1 = std::min(band1, y1 - static_cast<int>(std::floor(slo.y * ppu)) + 1);
      if (ry0 >= ry1) continue;
      const float halfOutline = s.outlineWidth * 0.5f * ppu;
      // Coverage from the distance to the edge (in pixels): a one-pixel ramp is what smooth edges need.
      auto shade = [&](int row, int col, Vec2 p, float d) {
        float* dst = &premultiplied[(static_cast<size_t>(row - band0) * image.width + col) * 4];
        const float fill = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (fill > 0.0f) Blend(dst, s.paint.At(p), fill);
        if (halfOutline > 0.0f) {
          const float edge = std::clamp(0.5f - (std::fabs(d) - halfOutline), 0.0f, 1.0f);
          if (edge > 0.0f) Blend(dst, s.outlineColor, edge);
        }
      };
      auto pixelCentre = [&](int row, int col) {
        return Vec2{(float(x0 + col) + 0.5f) / ppu, (float(y1 - row) - 0.5f) / ppu};
      };
      if (s.kind == Kind::Polygon && s.points.size() >= kRowWisePolygonPoints) {
        ShadePolygonRows(s, halfOutline, {cx0, ry0, cx1, ry1}, pixelCentre, shade);
        continue;
      }
      for (int row = ry0; row < ry1; ++row)
        for (int col = cx0; col < cx1; ++col) {
          const Vec2 p = pixelCentre(row, col);
          shade(row, col, p, Distance(s, p) * ppu);
        }
    }
    const size_t bandValues = static_cast<size_t>(band1 - band0) * image.width * 4;
    uint8_t* out = &image.rgba[static_cast<size_t>(band0) * image.width * 4];
    for (size_t i = 0; i < bandValues; i += 4) {
      const float a = premultiplied[i + 3];
      const float inv = a > 0.0f ? 1.0f / a : 0.0f;
      out[i] = Byte(premultiplied[i] * inv);
      out[i + 1] = Byte(premultiplied[i + 1] * inv);
      out[i + 2] = Byte(premultiplied[i + 2] * inv);
      out[i + 3] = Byte(a);
    }
  }
  // Transparent pixels take their neighbours' colour, so filtered edges do not darken towards black. In place:
  // only transparent pixels change, they stay transparent, and only opaque ones are read.
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      uint8_t* px = &image.rgba[(static_cast<size_t>(row) * image.width + col) * 4];
      if (px[3] != 0) continue;
      int sum[3] = {0, 0, 0}, count = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int r = row + dy, c = col + dx;
          if (r < 0 || c < 0 || r >= image.height || c >= image.width) continue;
          const uint8_t* n = &image.rgba[(static_cast<size_t>(r) * image.width + c) * 4];
          if (n[3] == 0) continue;
          for (int k = 0; k < 3; ++k) sum[k] += n[k];
          ++count;
        }
      if (count == 0) continue;
      for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(sum[k] / count);
    }
  }
  if (pivot) *pivot = {float(-x0) / float(image.width), float(-y0) / float(image.height)};
  return image;
}

}  // namespace ink
