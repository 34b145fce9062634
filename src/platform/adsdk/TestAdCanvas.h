#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace ink {

class SceneObject;

// The root of one drawn test ad: a canvas over everything the game draws, surviving scene loads, laid out in
// play-area pixels (which are also the SDKs' dp, see AdScreenMetrics). The view that made it owns it: the object
// goes when the view does.
class TestAdCanvas {
 public:
  // Above the game's popups; the ads stack among themselves as a phone's ad views would.
  static constexpr int kBannerOrder = 1000;
  static constexpr int kNativeOrder = 1010;
  static constexpr int kMrecOrder = 1020;
  static constexpr int kExpandedBannerOrder = 1030;
  static constexpr int kFullScreenOrder = 1040;
  static constexpr int kLandingPageOrder = 1050;
  static constexpr int kConsentFormOrder = 1060;

  TestAdCanvas(const std::string& name, int order, bool blocksInputBelow);
  ~TestAdCanvas();
  TestAdCanvas(const TestAdCanvas&) = delete;
  TestAdCanvas& operator=(const TestAdCanvas&) = delete;

  SceneObject* Root() const;  // null once the engine destroyed it
  void SetVisible(bool visible);
  bool IsVisible() const;

 private:
  Ref<SceneObject> root_;
};

}  // namespace ink
