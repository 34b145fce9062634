#pragma once

#include "platform/engine/Affine2.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"
#include "platform/ui/UiShapeStore.h"

namespace ink {

// A filled shape: a (rounded) rectangle, an ellipse, a star, a tick... with an optional outline and soft shadow.
//
// `baseColor` is the art's own colour, what a picture would carry; `color` tints it, so white shows the art as it
// is and black paints a silhouette (a star not earned). For a plain panel leave `baseColor` white and set `color`.
class UiImage : public UiGraphic {
 public:
  UiShape shape = UiShape::Rectangle;
  Color baseColor = Color::White();
  float cornerRadius = 0.0f;            // canvas units; Rectangle only
  bool preserveAspect = false;          // fit the shape in the largest centred square of the rectangle
  float outlineWidth = 0.0f;            // canvas units, drawn just inside the edge
  Color outlineColor = Color::Black();  // tinted by `color` like the art
  Color shadowColor = Color::Clear();   // alpha 0: no shadow
  Vec2 shadowOffset{0.0f, 4.0f};        // canvas units
  float shadowSoftness = 10.0f;         // canvas units over which the shadow fades

  // The shape's fill colour as drawn: art times colour times the control's tint.
  Color FillColor() const { return Multiply(baseColor, EffectiveColor()); }

  void DrawUi(const UiDrawContext& context) override;

 private:
  // Everything the triangles are cut from.
  struct CutFrom {
    UiShape shape = UiShape::Rectangle;
    bool preserveAspect = false;
    UiRect rect;
    Affine2 toScreen;
    Color tint, baseColor, outlineColor, shadowColor;
    float cornerRadius = 0.0f, outlineWidth = 0.0f, shadowSoftness = 0.0f;
    Vec2 shadowOffset;
    SDL_Texture* solidTexture = nullptr;
    Vec2 solidUv;

    bool operator==(const CutFrom&) const = default;
  };

  void Cut(const UiDrawContext& context, Color tint);

  CutFrom cutFrom_;
  UiShapeStore::Slot cut_;
};

}  // namespace ink
