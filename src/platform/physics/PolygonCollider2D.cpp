/*
 * Turns an outline of points into Box2D polygon pieces. Each build shifts the points by the offset
 * into a scratch list, then adds them as one convex piece or as triangles; both work lists are
 * members, so later builds reuse their memory.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Triangulator.h"

namespace ink {

namespace {
constexpr int kMaxPiecePoints = 8;  // Box2D's limit for one convex piece
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  RequestRebuild(false);
}

void PolygonCollider2D::ReserveForBuild(std::vector<b2Fixture*>& fixtures) {
  // A concave outline of n points is cut into n - 2 triangles.
  const size_t n = std::max<size_t>(points_.size(), 3);
  // The clamp to 3 keeps this unsigned subtraction from wrapping on short outlines; 5 points
  // reserve 3 fixtures and 9 triangle corners.
  fixtures.reserve(n - 2);
  scratch_.reserve(n);
  triangles_.reserve(3 * (n - 2));
}

void PolygonCollider2D::BuildShapes(bool) {
  if (points_.size() < 3) return;
  scratch_.clear();
  for (Vec2 p : points_) scratch_.push_back(Offset() + p);
  if (scratch_.size() <= kMaxPiecePoints && Triangulator::IsConvex(scratch_)) {
    AddPolygon(scratch_.data(), static_cast<int>(scratch_.size()));
    return;
  }
  triangles_.clear();
  if (!Triangulator::Triangulate(scratch_, triangles_))
    Log::Warning("PolygonCollider2D on '" + Owner().Name() + "': the outline crosses itself; part of it has no shape");
  // Whatever triangles were found are still added when the cut failed.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) AddPolygon(&triangles_[i], 3);
}

}  // namespace ink
