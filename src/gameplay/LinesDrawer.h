#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/StrokePool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Gradient.h"

namespace ink {

class AdsController;
class Camera;
class LinesGame;
class SceneObject;

// Turns the player's finger into strokes: starts, extends and ends them, refuses forbidden ground, counts the
// strokes the level allows and hands over to the level controller when the last one ends.
class LinesDrawer : public Behaviour {
 public:
  // After the level controller's set-up, whose values it copies.
  static constexpr int kExecutionOrder = -50;
  // Strokes are drawn within the camera's view grown by this share of its size on every side. A pointer further
  // out is no finger on the play area (a mouse dragged far off the window while held), and points that far from
  // the stroke's origin would hand the physics a body whose inertia rounds away to nothing.
  static constexpr float kDrawingAreaMargin = 0.5f;
  // Half the drawing area's width and height around the camera's centre, for a view of this size.
  static Vec2 DrawingAreaHalfSize(Vec2 viewSize);

  Ref<SceneObject> lineTemplate;
  LayerMask cantDrawOverLayer;
  LayerMask waterLayer;
  int cantDrawOverLayerIndex = -1;
  Gradient lineColor;
  float linePointsMinDistance = 0.1f;
  float lineWidth = 0.2f;
  bool isSetRigibody2D = false;
  int _countDrawLine = 0;
  int _countDrawPoints = 0;
  bool isEndDraw = false;
  bool isStartDraw = false;
  Ref<LinesGame> currentLine;
  std::vector<Ref<LinesGame>> listLine;
  Ref<Camera> cam;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  Vec2 GetPosRandomPoint() const;
  void ResetDrawLineGame();

 private:
  void BeginDraw();
  void Draw();
  void EndDraw();

  // The ads controller asks for the strokes back when a collapsible banner opens full screen over the level.
  Ref<AdsController> resetAsker_;
  uint32_t resetListener_ = 0;
  StrokePool strokes_;
};

}  // namespace ink
