#pragma once

#include <cmath>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiRect.h"

namespace ink {

class Renderer;
class UiMesh;
class UiShapeStore;

// What a UI graphic needs to draw itself: where its frame lands on the screen and its rectangle in that frame.
struct UiDrawContext {
  Renderer& renderer;
  UiMesh& mesh;
  std::vector<Vec2>& localPath;   // scratch outline in the element's frame
  std::vector<Vec2>& screenPath;  // scratch outline in screen pixels
  Affine2 toScreen;               // element frame -> screen pixels
  UiRect rect;                    // the element's rectangle in its own frame
  float canvasScale = 1.0f;       // screen pixels per canvas unit, before the elements' own scales
  UiShapeStore* shapes = nullptr;  // where shapes that stay the same are kept between frames, if anywhere

  Vec2 ToScreen(Vec2 local) const { return toScreen.Apply(local); }
  // Screen pixels per unit of the element's frame (its scale and its parents' included).
  float PixelsPerUnit() const { return std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c)); }
  bool AxisAligned() const { return std::fabs(toScreen.b) < 1e-5f && std::fabs(toScreen.c) < 1e-5f; }
};

}  // namespace ink
