/*
 * Grows one stroke point by point, keeping its point list, drawn line, circle colliders and edge
 * collider in step. Prepare makes room and switched-off circles up front; InitLine and the setters
 * then give thresholds and widths, and AddPoint extends the stroke. ClearPoints empties it for
 * another use, while UsePhysics switches its body between kinematic and dynamic.
 */
#include "gameplay/LinesGame.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"

namespace ink {

void LinesGame::VisitRefs(RefVisitor& refs) { refs(lineRenderer, edgeCollider); }

void LinesGame::InitLine(int max2Star, int max3Star, int countDrawPointsMax) {
  _max2Star = max2Star;
  _max3Star = max3Star;
  _countDrawPoints = countDrawPointsMax;
  isHide2Star = false;
  isHide3Star = false;
}

LinesGame::AddedPoint LinesGame::AddPoint(Vec2 p) {
  AddedPoint result;
  // A point too close to the last kept one is refused with `added` false, so the drawer charges no
  // ink for it. The first point has nothing to be measured against.
  if (pointsCount > 0 && Vec2::Distance(p, GetLastPoint()) < pointsMinDistance) return result;
  points.push_back(p);
  ++pointsCount;
  result.added = true;
  const int n = pointsCount;
  // With a budget of 100, _max3Star 45 and _max2Star 20, point 55 reports star 3 and point 80
  // reports star 2. With a budget of 10 both thresholds are met at once: point 1 reports 2, point
  // 2 reports 3.
  const int budget = _countDrawPoints;

  // At most one star goes per point; the 2-star test comes first. The thresholds are each stroke's own.
  if (n >= budget - _max2Star && !isHide2Star) {
    isHide2Star = true;
    result.starLost = 2;
  } else if (n >= budget - _max3Star && !isHide3Star) {
    isHide3Star = true;
    result.starLost = 3;
  }

  if (CircleCollider2D* ready = pointCollidersOn_ < static_cast<int>(pointColliders_.size())
                                     ? pointColliders_[static_cast<size_t>(pointCollidersOn_)].Get()
                                     : nullptr) {
    // What a collider added here would be: this radius and centre, switched on now.
    ready->SetRadius(circleColliderRadius);
    ready->SetOffset(p);
    ready->SetEnabled(true);
    ++pointCollidersOn_;
  } else {
    // Reached once the prepared circles run out. This one is not counted in pointCollidersOn_,
    // which is how ClearPoints can tell that the stroke outgrew them.
    Owner().AddComponent<CircleCollider2D>(circleColliderRadius, p);
  }
  if (LineRenderer* line = lineRenderer.Get()) {
    line->SetPositionCount(n);
    line->SetPosition(n - 1, p);
  }
  if (n > 1) {
    // The edge takes the whole list; appending the newest point gives the same list without a rebuild.
    if (EdgeCollider2D* edge = edgeCollider.Get()) {
      // An edge still empty at the second point takes the full list, as 0 + 1 is not 2; at the
      // third, 2 + 1 matches and one append is enough.
      if (edge->PointCount() + 1 == points.size()) edge->AddPoint(p);
      else edge->SetPoints(points);
    }
  }
  return result;
}

Vec2 LinesGame::GetLastPoint() const {
  const LineRenderer* line = lineRenderer.Get();
  if (!line || pointsCount < 1) return {};
  return line->GetPosition(pointsCount - 1);
}

Vec2 LinesGame::GetRandomPoint() const {
  const LineRenderer* line = lineRenderer.Get();
  if (!line || pointsCount < 1) return transform().LocalPosition();
  // The object's rotation is not applied: only its offset since drawing.
  return line->GetPosition(Random::Range(0, pointsCount)) + transform().LocalPosition();
}

void LinesGame::UsePhysics(bool usePhysics) {
  if (Rigidbody2D* body = Owner().GetComponent<Rigidbody2D>())
    body->SetBodyType(usePhysics ? BodyType::Dynamic : BodyType::Kinematic);
}

void LinesGame::SetLineColor(const Gradient& gradient) {
  if (LineRenderer* line = lineRenderer.Get()) line->colorGradient = gradient;
}

void LinesGame::SetPointsMinDistance(float distance) { pointsMinDistance = distance; }

void LinesGame::SetLineWidth(float width) {
  if (LineRenderer* line = lineRenderer.Get()) {
    line->startWidth = width;
    line->endWidth = width;
  }
  // AddPoint reads this radius for each new circle, so the width must be set before drawing: 0.2
  // gives 0.1. Circles already switched on keep theirs.
  circleColliderRadius = width * 0.5f;
  if (EdgeCollider2D* edge = edgeCollider.Get()) edge->SetEdgeRadius(width * 0.5f);
}

// Only the counter goes back; the list, line and colliders keep their points.
void LinesGame::ResetPointLine() { pointsCount = 0; }

void LinesGame::Prepare(int pointBudget, const Gradient& color) {
  const size_t budget = static_cast<size_t>(std::max(pointBudget, 0));
  points.reserve(budget);
  if (LineRenderer* line = lineRenderer.Get()) {
    line->Reserve(pointBudget);
    line->colorGradient = color;  // the stroke's own copy grows its key lists here, not as the stroke begins
  }
  if (EdgeCollider2D* edge = edgeCollider.Get()) {
    edge->Reserve(budget);
    edge->PrepareBuild();
  }
  pointColliders_.reserve(budget);
  while (pointColliders_.size() < budget) {
    auto* collider = Owner().AddComponent<CircleCollider2D>(circleColliderRadius);
    collider->SetEnabled(false);
    collider->PrepareBuild();
    pointColliders_.emplace_back(collider);
  }
}

bool LinesGame::ClearPoints() {
  // Five points on three prepared circles give 5 > 3: the two extra circles are not in
  // pointColliders_ and could not be switched off here, so the stroke is refused before anything
  // changes.
  if (points.size() > static_cast<size_t>(pointCollidersOn_)) return false;
  points.clear();
  pointsCount = 0;
  isHide2Star = false;
  isHide3Star = false;
  for (int i = 0; i < pointCollidersOn_; ++i)
    if (CircleCollider2D* collider = pointColliders_[static_cast<size_t>(i)].Get()) collider->SetEnabled(false);
  pointCollidersOn_ = 0;
  if (LineRenderer* line = lineRenderer.Get()) line->Clear();
  if (EdgeCollider2D* edge = edgeCollider.Get()) edge->Clear();
  return true;
}

}  // namespace ink
