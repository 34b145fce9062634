#pragma once

namespace ink {

// An ad's size in density-independent pixels (see AdScreenMetrics).
struct AdmobAdSize {
  // As a width: as wide as the screen.
  static constexpr int kFullWidth = -1;

  int width = 320;
  int height = 50;

  constexpr bool operator==(const AdmobAdSize&) const = default;

  static constexpr AdmobAdSize Banner() { return {320, 50}; }
  static constexpr AdmobAdSize MediumRectangle() { return {300, 250}; }
  // A banner that spans `width` dp (kFullWidth: the screen's width) in portrait: the standard 320 x 50 strip
  // scaled to that width, kept between 50 and 90 dp tall.
  static AdmobAdSize PortraitAnchoredAdaptiveBanner(int width);
};

}  // namespace ink
