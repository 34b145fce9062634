#pragma once

#include "platform/ui/Canvas.h"

namespace ink {

// The home scene "HomeScene": a dog on its island under an ink shield with two bees about, the title, the big
// play button and the bar (play, the level menu with its notice marker, the settings), and the debug opener: the
// small version text in the top-left corner.
class HomeScene {
 public:
  static constexpr const char* kName = "HomeScene";
  // The home layout's own sorting layer: over the home art, under the UI layer of the popups and the ads.
  static constexpr int kCanvasSortingLayer = Canvas::kUiSortingLayer - 10;

  static void Build();
  // Starts rasterising the scene's largest pictures, the sky and the island, ahead of it (the scene before it waits
  // for the ad networks).
  static void Prebake();
};

}  // namespace ink
