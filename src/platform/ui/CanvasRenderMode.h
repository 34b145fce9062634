#pragma once

namespace ink {

enum class CanvasRenderMode {
  ScreenSpaceOverlay,  // over the play area, placed in screen pixels
  // Bound to a scene's camera ("world camera"); placed like the overlay, since the camera shows the whole play
  // area, and sorted among the world's graphics by its sorting layer and order.
  ScreenSpaceCamera,
};

}  // namespace ink
