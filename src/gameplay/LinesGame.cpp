#include "gameplay/LinesGame.h"

#include <algorithm>

#include "gameplay/GameDrawController.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/UiImage.h"

namespace ink {

namespace {
constexpr Color kLostStar{0.0f, 0.0f, 0.0f, 1.0f};
}

void LinesGame::VisitRefs(RefVisitor& refs) { refs(lineRenderer, edgeCollider); }

void LinesGame::InitLine() {
  if (GameDrawController* c = GameDrawController::GetInstance()) {
    _max2Star = c->max2Star;
    _max3Star = c->max3Star;
    _countDrawPoints = c->countDrawPointsMax;
  }
  isHide2Star = false;
  isHide3Star = false;
}

void LinesGame::AddPoint(Vec2 p) {
  if (pointsCount > 0 && Vec2::Distance(p, GetLastPoint()) < pointsMinDistance) return;
  points.push_back(p);
  ++pointsCount;
  const int n = pointsCount;
  const int budget = _countDrawPoints;
  GameDrawController* c = GameDrawController::GetInstance();

  // At most one star goes per point; the 2-star test comes first. The thresholds are each stroke's own, but the
  // stars of the play only ever fall: a later stroke that crosses only the 3-star threshold must not give back
  // the star the HUD already shows as lost, nor the win store more than the player saw.
  if (n >= budget - _max2Star && !isHide2Star) {
    isHide2Star = true;
    if (c) {
      if (UiImage* star = c->_2Star.Get()) star->color = kLostStar;
      c->starCollect = std::min(c->starCollect, 1);
    }
  } else if (n >= budget - _max3Star && !isHide3Star) {
    isHide3Star = true;
    if (c) {
      if (UiImage* star = c->_3Star.Get()) star->color = kLostStar;
      c->starCollect = std::min(c->starCollect, 2);
    }
  }
  if (c) c->ChangeSliderProcess(1);

  Owner().AddComponent<CircleCollider2D>(circleColliderRadius, p);
  if (LineRenderer* line = lineRenderer.Get()) {
    line->SetPositionCount(n);
    line->SetPosition(n - 1, p);
  }
  if (n > 1) {
    // The edge takes the whole list; appending the newest point gives the same list without a rebuild.
    if (EdgeCollider2D* edge = edgeCollider.Get()) {
      if (edge->PointCount() + 1 == points.size()) edge->AddPoint(p);
      else edge->SetPoints(points);
    }
  }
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
  circleColliderRadius = width * 0.5f;
  if (EdgeCollider2D* edge = edgeCollider.Get()) edge->SetEdgeRadius(width * 0.5f);
}

void LinesGame::ResetPointLine() {
  pointsCount = 0;
  if (GameDrawController* c = GameDrawController::GetInstance()) c->ResetSlideProcess();
}

}  // namespace ink
