#pragma once

#include <memory>

#include "platform/adsdk/AdmobNativeOverlayAd.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ink {

class AdsController;
class SceneObject;

// The "Admob" native overlay: a small card the SDK draws from a template over the game, sized by a panel of the
// user interface. Shown when a popup opens, on the home screen and on a loss; hidden and replaced by a fresh one
// when a level starts and when a popup closes in a level. A part of the ads controller, whose operations of the
// same names lead here.
class AdsNativeOverlay {
 public:
  explicit AdsNativeOverlay(AdsController& ads) : ads_(ads) {}
  AdsNativeOverlay(const AdsNativeOverlay&) = delete;
  AdsNativeOverlay& operator=(const AdsNativeOverlay&) = delete;

  // Its rectangle sizes the native overlay card (see NativeAdPanel).
  Ref<SceneObject> adNativePanel;
  std::shared_ptr<AdmobNativeOverlayAd> _nativeOverlayAd;
  bool isShowNativeOverlay = false;
  bool isLoadingNativeAd = false;

  void LoadNativeAdOverlay();
  void RenderNativeAdOverlay();
  void ShowNativeAdOverlay();
  // Runs to its end at once: shows the loaded overlay, or asks for one 0.5 s later.
  Routine IEShowNativeAdsOVerlay();
  void HideAndReloadNativeAdOverlay();
  void DestroyAndReloadNativeAdOverlay();

  // The controller is going: its native overlay ad raises nothing more.
  void DestroyLoaded();

 private:
  Routine IELoadNativeOVerlay(float time);
  void RegisterNativeOverlayHandlers(AdmobNativeOverlayAd& ad);

  AdsController& ads_;
};

}  // namespace ink
