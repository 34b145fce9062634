#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"

namespace ink {

// A line of text placed in play-area pixels (the object's position, y downwards).
class TextLabel : public Graphic {
 public:
  std::string text;
  int pixelSize = 32;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  FontWeight weight = FontWeight::Regular;

  void Draw(Renderer& renderer) override;
  Color* TintColor() override { return &color; }
  bool DrawsThroughBatch() const override { return true; }
};

}  // namespace ink
