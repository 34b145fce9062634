/*
 * Sizes and places the native card's panel from the banner height and the screen density.
 */
#include "ads/NativeAdPanel.h"

#include <algorithm>

#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/adsdk/AdmobAdSize.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectLayout.h"

namespace ink {

float NativeAdPanel::Height() {
  // A 60 dp banner leaves 140 - 60 = 80 dp; one taller than 140 dp gives 0, never a negative
  // height.
  const int bannerHeight = AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth).height;
  return std::max(0.0f, AdScreenMetrics::DpToPixels(static_cast<float>(kCardTopAboveBottom - bannerHeight)));
}

SceneObject* NativeAdPanel::Build(SceneObject& canvasRoot) {
  SceneObject* panel = Engine::Instance().CreateObject("AdNativePanel", &canvasRoot.transform());
  auto* layout = panel->AddComponent<RectLayout>();
  // Bottom centre, its bottom edge on the banner's top.
  layout->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  layout->pivot = {0.5f, 1.0f};
  const float height = Height();
  layout->sizeDelta = {kWidth, height};
  // At 2 px per dp that is -(280 - 160) = -120 px, the banner's own height.
  layout->SetAnchoredPosition({0.0f, -(AdScreenMetrics::DpToPixels(kCardTopAboveBottom) - height)});
  return panel;
}

}  // namespace ink
