#pragma once

#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace ink {

// An orthographic view of the world, centred on its object's position (rotation and scale are not used).
// It shows `orthographicSize` world units above and below its centre, and as much to the sides as the play
// area's shape allows. Screen points are play-area pixels with y downwards, as the pointer gives them; viewport
// points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
class Camera : public Behaviour {
 public:
  static constexpr float kDefaultOrthographicSize = 8.9f;
  float orthographicSize = kDefaultOrthographicSize;  // half the view's height, in world units
  Color backgroundColor{0.55f, 0.78f, 0.93f, 1.0f};
  // Set where an opaque picture covers the whole view (a backdrop): the background would never show, and filling
  // it would shade every pixel once more for nothing.
  bool backgroundCovered = false;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;
  Vec2 WorldToViewportPoint(Vec2 world) const;

  // World to play-area pixels, for drawing.
  Affine2 WorldToScreenMatrix() const;
  float PixelsPerUnit() const;
  float Aspect() const;               // width over height of the play area
  Vec2 ViewSize() const;              // world units across and up the view
  // The view of a camera with this orthographic size, before one exists.
  static Vec2 ViewSizeFor(float orthographicSize);
  static Vec2 ScreenSize();           // the play area in pixels (540 x 960 unless the engine says otherwise)

 private:
  static std::vector<Camera*>& Enabled();
};

}  // namespace ink
