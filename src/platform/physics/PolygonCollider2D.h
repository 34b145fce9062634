#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace ink {

// A simple polygon (convex or not, either winding) in the object's local space, moved by the offset. A convex
// outline of up to 8 points is one piece; anything else is cut into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  explicit PolygonCollider2D(std::vector<Vec2> points = {});
  PolygonCollider2D(const PolygonCollider2D& other) = default;

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(bool append) override;
  void ReserveForBuild(std::vector<b2Fixture*>& fixtures) override;

 private:
  std::vector<Vec2> points_;
  std::vector<Vec2> scratch_;    // offset points, reused between builds
  std::vector<Vec2> triangles_;  // three points per piece of a concave outline
};

}  // namespace ink
