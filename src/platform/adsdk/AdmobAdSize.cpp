/*
 * Works out an adaptive banner's height from its width.
 */
#include "platform/adsdk/AdmobAdSize.h"

#include <algorithm>
#include <cmath>

#include "platform/adsdk/AdScreenMetrics.h"

namespace ink {

AdmobAdSize AdmobAdSize::PortraitAnchoredAdaptiveBanner(int width) {
  const Vec2 screen = AdScreenMetrics::SizeInDp();
  // Portrait: the shorter side is the width.
  const float screenWidth = std::min(screen.x, screen.y);
  const int w = width == kFullWidth || width <= 0 ? static_cast<int>(screenWidth) : width;
  // Width 360 gives 56.25, rounded to 56; 768 gives 120, cut to 90; 280 gives 44, raised to 50.
  const int h = std::clamp(static_cast<int>(std::lround(w * 50.0 / 320.0)), 50, 90);
  return {w, h};
}

}  // namespace ink
