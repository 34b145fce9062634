#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Graphic.h"
#include "platform/render/Sprite.h"

namespace ink {

class VectorArt;

// A picture at its object's place, drawn through the main camera: either vector art (rasterised on the renderer
// the first time it is drawn) or a sprite made by the caller on the same renderer.
class SpriteRenderer : public Graphic {
 public:
  std::shared_ptr<const VectorArt> art;  // shared by every clone of a template
  Sprite sprite;                         // used when there is no art
  Color color = Color::White();          // multiplies the picture
  bool flipX = false;
  bool flipY = false;

  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other);

  void Draw(Renderer& renderer) override;
  Color* TintColor() override { return &color; }
  bool DrawsThroughBatch() const override { return true; }

 private:
  // The baked sprite of `art` on the renderer that drew it last, so that a frame does not look it up by name.
  const Sprite* baked_ = nullptr;
  const VectorArt* bakedArt_ = nullptr;
  uint64_t bakedOn_ = 0;
};

}  // namespace ink
