#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Graphic.h"

namespace ink {

enum class ShapeKind { Circle, Ellipse, Rectangle, RoundedRectangle, Capsule, Polygon };

// A filled shape in its object's local space (following the object's position, rotation and scale), drawn
// through the main camera with smooth edges and an optional outline.
//
//   obj->AddComponent<ShapeRenderer>()->SetRoundedRectangle({2, 1}, 0.2f).SetColor(kWood).SetOutline(kInk, 0.05f);
class ShapeRenderer : public Graphic {
 public:
  ShapeKind kind = ShapeKind::Circle;
  Vec2 size{1.0f, 1.0f};     // width and height in local units; a circle uses size.x as its diameter
  float cornerRadius = 0.1f; // rounded rectangle
  std::vector<Vec2> points;  // polygon: a convex contour in local units
  Vec2 offset{};             // the shape's centre in local units (polygon points are not offset)
  Color color = Color::White();
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f; // local units, centred on the edge; 0 draws none

  ShapeRenderer& SetCircle(float radius);
  ShapeRenderer& SetEllipse(Vec2 fullSize);
  ShapeRenderer& SetRectangle(Vec2 fullSize);
  ShapeRenderer& SetRoundedRectangle(Vec2 fullSize, float radius);
  // Round ends along the longer side.
  ShapeRenderer& SetCapsule(Vec2 fullSize);
  ShapeRenderer& SetPolygon(std::vector<Vec2> contour);
  ShapeRenderer& SetColor(Color c);
  ShapeRenderer& SetOutline(Color c, float width);

  void Draw(Renderer& renderer) override;
  Color* TintColor() override { return &color; }
  bool DrawsThroughBatch() const override { return true; }

  // The outline of the shape in local units, with about `pointsPerUnit` points per unit of curved edge.
  void Contour(std::vector<Vec2>& out, float pointsPerUnit) const;
};

}  // namespace ink
