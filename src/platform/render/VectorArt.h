#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Paint.h"
#include "platform/render/PixelImage.h"

namespace ink {

// A picture made of shapes, authored in code in world units with y upwards and the object's origin at (0, 0);
// later shapes paint over earlier ones. It is rasterised once per renderer (see SpriteBaker) with smooth edges
// and drawn as a sprite. The name identifies the picture in the renderer's cache, so each picture needs its own.
//
//   VectorArt bee("bee");
//   bee.Ellipse({0, 0}, {0.32f, 0.24f}, Paint::Vertical(0.24f, kYellowLight, -0.24f, kYellow)).Outline(kInk, 0.04f)
//      .Path({{-0.08f, 0.22f}, {-0.08f, -0.22f}}, 0.07f, kInk)
//      .Circle({0.18f, 0.06f}, 0.05f, kInk);
class VectorArt {
 public:
  explicit VectorArt(std::string name, float pixelsPerUnit = kDefaultPixelsPerUnit);

  // The level camera shows 17.8 units over 960 pixels: 54 pixels per unit draws the art at its own size.
  static constexpr float kDefaultPixelsPerUnit = 54.0f;

  const std::string& Name() const { return name_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  size_t ShapeCount() const { return shapes_.size(); }

  VectorArt& Circle(Vec2 centre, float radius, Paint paint);
  VectorArt& Ellipse(Vec2 centre, Vec2 radii, Paint paint, float rotationDegrees = 0.0f);
  VectorArt& Rect(Vec2 centre, Vec2 size, Paint paint, float rotationDegrees = 0.0f);
  VectorArt& RoundedRect(Vec2 centre, Vec2 size, float cornerRadius, Paint paint, float rotationDegrees = 0.0f);
  // A bar with round ends from a to b.
  VectorArt& Capsule(Vec2 a, Vec2 b, float radius, Paint paint);
  // Any simple polygon, convex or not, either winding.
  VectorArt& Polygon(std::vector<Vec2> points, Paint paint);
  // A stroked polyline with round ends and joins (mouths, brows, stripes).
  VectorArt& Path(std::vector<Vec2> points, float width, Paint paint, bool closed = false);
  // Gives the last shape an outline of `width` units centred on its edge.
  VectorArt& Outline(Color color, float width);

  // Points on a circular arc, for paths: angles in degrees counter-clockwise from +x.
  static std::vector<Vec2> Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, int segments = 12);

  // The picture at PixelsPerUnit(), with a transparent margin. `pivot` receives where (0, 0) falls, as a
  // fraction of the image from its bottom-left corner.
  PixelImage Rasterize(Vec2* pivot = nullptr) const;

 private:
  enum class Kind { Circle, Ellipse, RoundedRect, Capsule, Polygon, Path };
  struct Shape {
    Kind kind = Kind::Circle;
    Vec2 centre{};       // circle, ellipse, rectangles; capsule: one end
    Vec2 extent{};       // ellipse radii, rectangle size; capsule: the other end
    float radius = 0.0f; // circle, capsule, corner radius; path: half its width
    float rotation = 0.0f;  // radians
    std::vector<Vec2> points;
    bool closed = false;
    Paint paint;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;
  };
  static float Distance(const Shape& s, Vec2 p);  // signed: negative inside, in art units
  static void Extend(const Shape& s, Vec2& lo, Vec2& hi);
  VectorArt& Add(Shape shape);

  // Polygons with this many points or more are rasterised a row at a time (exact distances near edges only).
  static constexpr size_t kRowWisePolygonPoints = 12;
  struct PixelBox {
    int x0, y0, x1, y1;  // columns [x0, x1) and rows [y0, y1) of the image
  };
  template <typename Centre, typename Shade>
  void ShadePolygonRows(const Shape& s, float halfOutline, PixelBox box, const Centre& pixelCentre,
                        const Shade& shade) const;

  std::string name_;
  float pixelsPerUnit_;
  std::vector<Shape> shapes_;
};

}  // namespace ink
