#pragma once

#include "platform/engine/Vec2.h"

namespace ink {

// The screen as the ad SDKs measure it. Ads are sized and placed in density-independent pixels (dp, 160 to the
// inch); the play area counts as a 160 dpi screen, so one dp is one play-area pixel and one unit of the ads'
// canvases, and sizes and positions handed to the SDKs land exactly where the caller computed them.
class AdScreenMetrics {
 public:
  static constexpr float kDpi = 160.0f;

  static Vec2 SizeInPixels();  // the play area
  static float Dpi() { return kDpi; }
  static Vec2 SizeInDp() { return SizeInPixels() * (160.0f / kDpi); }
  static float DpToPixels(float dp) { return dp * kDpi / 160.0f; }
};

}  // namespace ink
