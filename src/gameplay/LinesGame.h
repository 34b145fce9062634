#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Gradient.h"

namespace ink {

class CircleCollider2D;
class EdgeCollider2D;
class LineRenderer;

// One stroke: its points, drawn as a polyline, with colliders that grow point by point. It knows nothing of the
// level: the drawer hands it the level's thresholds and tells the level controller what each point cost.
class LinesGame : public Behaviour {
 public:
  // What one offered point did: whether it was kept, and the star (3 or 2) whose threshold it crossed, if any.
  struct AddedPoint {
    bool added = false;
    int starLost = 0;
  };

  Ref<LineRenderer> lineRenderer;
  Ref<EdgeCollider2D> edgeCollider;
  std::vector<Vec2> points;
  int pointsCount = 0;
  float pointsMinDistance = 0.1f;
  float circleColliderRadius = 0.1f;
  int _max3Star = 0;
  bool isHide3Star = false;
  int _max2Star = 0;
  bool isHide2Star = false;
  int _countDrawPoints = 0;

  void VisitRefs(RefVisitor& refs) override;

  void InitLine(int max2Star, int max3Star, int countDrawPointsMax);
  AddedPoint AddPoint(Vec2 p);
  Vec2 GetLastPoint() const;
  Vec2 GetRandomPoint() const;
  void UsePhysics(bool usePhysics);
  void SetLineColor(const Gradient& gradient);
  void SetPointsMinDistance(float distance);
  void SetLineWidth(float width);
  void ResetPointLine();

  // Made ready, switched off, for a stroke of up to `pointBudget` points before play begins, so that drawing it
  // allocates nothing: room in every list the stroke grows, the colour's keys, and one point collider per point,
  // each switched on only as its point is drawn.
  void Prepare(int pointBudget, const Gradient& color);
  // Back to a new clone's points and colliders, keeping what Prepare made: for a stroke that never became a body
  // (a tap), on a switched-off object. The drawer sets the rest anew whenever a stroke begins. False, changing
  // nothing, when the stroke drew more points than Prepare made colliders for.
  bool ClearPoints();

 private:
  std::vector<Ref<CircleCollider2D>> pointColliders_;  // made by Prepare, one per point of the budget
  int pointCollidersOn_ = 0;                           // the first this many are switched on
};

}  // namespace ink
