#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>

namespace ink {

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points, float edgeRadius)
    : points_(std::move(points)), edgeRadius_(edgeRadius) {}

EdgeCollider2D::EdgeCollider2D(const EdgeCollider2D& other)
    : Collider2D(other), points_(other.points_), edgeRadius_(other.edgeRadius_) {}

void EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
  const bool extends = points.size() >= points_.size() && std::equal(points_.begin(), points_.end(), points.begin());
  if (extends && points.size() == points_.size()) return;
  points_.assign(points.begin(), points.end());
  RequestRebuild(extends);
}

void EdgeCollider2D::AddPoint(Vec2 point) {
  points_.push_back(point);
  RequestRebuild(true);
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  RequestRebuild(false);
}

void EdgeCollider2D::Reserve(size_t points) {
  reservedPoints_ = std::max(reservedPoints_, points);
  points_.reserve(reservedPoints_);
}

void EdgeCollider2D::Clear() {
  if (points_.empty() && builtPoints_ == 0) return;
  points_.clear();
  builtPoints_ = 0;
  RequestRebuild(false);
}

void EdgeCollider2D::ReserveForBuild(std::vector<b2Fixture*>& fixtures) {
  // One segment per pair of points, or one circle for a lone point; a stroke being drawn grows past this unless
  // its length was reserved.
  fixtures.reserve(std::max<size_t>(std::max(points_.size(), reservedPoints_), 2) - 1);
}

void EdgeCollider2D::BuildShapes(bool append) {
  const size_t from = append ? std::min(builtPoints_, points_.size()) : 0;
  // A segment's radius already rounds its ends, so only a lone point needs a circle of its own. Fewer
  // fixtures keep Box2D's pair search cheap when long strokes rest against each other.
  if (points_.size() == 1 && from == 0 && edgeRadius_ > 0.0f) AddCircle(Offset() + points_[0], edgeRadius_);
  for (size_t i = std::max<size_t>(from, 1); i < points_.size(); ++i)
    AddEdge(Offset() + points_[i - 1], Offset() + points_[i], edgeRadius_);
  builtPoints_ = points_.size();
}

}  // namespace ink
