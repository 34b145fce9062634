#pragma once

#include "platform/render/Graphic.h"

namespace ink {

// The point in the drawing order where the ImGui layer draws: the top-most graphic, so the tools cover the game.
// Without a layer (headless screenshots) it draws nothing.
class ImGuiPass : public Graphic {
 public:
  ImGuiPass();
  void Draw(Renderer& renderer) override;
};

}  // namespace ink
