#pragma once

namespace ink {

// Where an "Applovin" banner or MREC sits on the screen.
enum class ApplovinAdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

}  // namespace ink
