#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/render/Tintable.h"

namespace ink {

class Renderer;

// Anything drawn. While enabled and active it is drawn every frame, ordered by sorting layer, then order in
// layer, then the order it was enabled in.
class Graphic : public Behaviour, public Tintable {
 public:
  int sortingLayer = 0;
  int orderInLayer = 0;

  void OnEnable() override;
  void OnDisable() override;
  virtual void Draw(Renderer& renderer) = 0;
  // The colour that an Animator's tint and alpha tracks write; nullptr for a graphic without one.
  Color* TintColor() override { return nullptr; }
  // True for graphics that draw only through Renderer::Batch and the Renderer's own calls, so that their
  // triangles may join the batch gathered before them. Any other graphic (one that draws through SDL directly)
  // gets that batch sent first, which keeps the drawing order.
  virtual bool DrawsThroughBatch() const { return false; }
};

}  // namespace ink
