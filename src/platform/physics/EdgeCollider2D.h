#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace ink {

// A polyline in the object's local space, moved by the offset, thickened by the edge radius.
//
// Box2D has no rounded chain, so the line is built from one two-sided segment per pair of points, each with the
// edge radius as its skin, plus one circle of that radius on every point so the joints and the ends are round
// for every kind of shape that meets them (and for line casts, which see a segment's centre line only).
// A point list that extends the previous one (a stroke growing as it is drawn) only adds the new segments and
// circles; any other change rebuilds the line.
class EdgeCollider2D : public Collider2D {
 public:
  explicit EdgeCollider2D(std::vector<Vec2> points = {}, float edgeRadius = 0.0f);
  EdgeCollider2D(const EdgeCollider2D& other);

  const std::vector<Vec2>& Points() const { return points_; }
  size_t PointCount() const { return points_.size(); }
  void SetPoints(std::span<const Vec2> points);
  void AddPoint(Vec2 point);
  // Room for a line of this many points, its pieces included (PrepareBuild), so that growing it to that
  // length allocates nothing.
  void Reserve(size_t points);
  // No points, as a new collider has; the room reserved is kept.
  void Clear();
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(bool append) override;
  void ReserveForBuild(std::vector<b2Fixture*>& fixtures) override;

 private:
  std::vector<Vec2> points_;
  float edgeRadius_ = 0.0f;
  size_t builtPoints_ = 0;  // points already turned into fixtures
  size_t reservedPoints_ = 0;
};

}  // namespace ink
