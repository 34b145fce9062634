#pragma once

#include "platform/engine/Affine2.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Geometry.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace ink {

// A UI image's triangles as last cut, with everything they were cut from: a panel that neither moves nor
// changes is cut once and then only copied into the batch, frame after frame.
class UiShapeCache {
 public:
  // Everything the triangles depend on.
  struct Key {
    UiShape shape = UiShape::Rectangle;
    bool preserveAspect = false;
    UiRect rect;
    Affine2 toScreen;
    Color tint;
    Color baseColor;
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    Color outlineColor;
    Color shadowColor;
    Vec2 shadowOffset;
    float shadowSoftness = 0.0f;

    bool operator==(const Key&) const = default;
  };

  UiShapeCache() = default;
  // A copy is cut afresh when it is first drawn, so that cloning an image copies no triangles.
  UiShapeCache(const UiShapeCache&) {}
  UiShapeCache& operator=(const UiShapeCache&);

  // Whether the stored triangles were cut from `key`. When not, they are cleared, to be cut again into
  // Triangles(), and `key` is what they will have been cut from.
  bool Holds(const Key& key);
  Geometry& Triangles() { return triangles_; }

 private:
  Key key_;
  bool valid_ = false;
  Geometry triangles_;
};

}  // namespace ink
