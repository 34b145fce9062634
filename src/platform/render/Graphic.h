#pragma once

#include "platform/engine/Behaviour.h"

namespace ink {

class Renderer;

// Anything drawn. While enabled and active it is drawn every frame, ordered by sorting layer, then order in
// layer, then the order it was enabled in.
class Graphic : public Behaviour {
 public:
  int sortingLayer = 0;
  int orderInLayer = 0;

  void OnEnable() override;
  void OnDisable() override;
  virtual void Draw(Renderer& renderer) = 0;
};

}  // namespace ink
