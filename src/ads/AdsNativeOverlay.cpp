/*
 * Loads, draws and replaces one native overlay ad at a time. A show request draws the loaded ad
 * once and marks it shown; without an ad it only schedules a load, and the ad that arrives stays
 * undrawn until the next request. Hiding lowers the mark, destroys the ad and schedules its
 * replacement. The delayed steps run as routines on the controller, and the load callback tests a
 * Ref to the controller before it touches members.
 */
#include "ads/AdsNativeOverlay.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdsController.h"
#include "analytics/TrackingManager.h"
#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectLayout.h"

namespace ink {
namespace {

// The pause between dropping or missing an ad and asking for a new one.
constexpr float kNativeReloadDelaySeconds = 0.5f;

}  // namespace

void AdsNativeOverlay::DestroyLoaded() {
  if (_nativeOverlayAd) _nativeOverlayAd->Destroy();
  _nativeOverlayAd = nullptr;
}

void AdsNativeOverlay::LoadNativeAdOverlay() {
  // Any new ad starts out undrawn, so the mark must be down or IEShowNativeAdsOVerlay would skip
  // rendering it.
  isShowNativeOverlay = false;
  if (_nativeOverlayAd) {
    _nativeOverlayAd->Destroy();
    _nativeOverlayAd = nullptr;
  }
  Log::Info("Loading native overlay ad.");
  AdmobNativeAdOptions options;
  options.adChoicesPlacement = AdmobAdChoicesPlacement::TopRightCorner;
  AdmobNativeOverlayAd::Load(
      ads_.nativeAdsId, AdmobAdRequest{}, options,
      [this, alive = Ref<AdsController>(&ads_)](std::shared_ptr<AdmobNativeOverlayAd> ad,
                                                std::optional<AdmobAdError> error) {
        // One place disposes of an ad that will not be kept, either because the controller is gone
        // or because an error came with it. The early returns below then have nothing left to
        // release. It must stand before the `alive` test, which would otherwise leave the ad
        // undestroyed.
        if (ad && (!alive || error)) ad->Destroy();
        if (!alive) return;
        if (error) {
          Log::Error("Native Overlay ad failed to load an ad  with error: " + error->ToString());
          // No retry is started from here. The pointer stays null, so the next show request
          // schedules another load.
          return;
        }
        if (!ad) {
          Log::Error("Unexpected error: Native Overlay ad load event  fired with null ad and null error.");
          return;
        }
        Log::Info("Native Overlay ad loaded with response : " + ad->GetResponseInfo().ToString());
        _nativeOverlayAd = std::move(ad);
        RegisterNativeOverlayHandlers(*_nativeOverlayAd);
      });
}

// Unlike the full-screen ads' handlers, these capture nothing, so they do not depend on this
// object being alive.
void AdsNativeOverlay::RegisterNativeOverlayHandlers(AdmobNativeOverlayAd& ad) {
  ad.OnAdPaid += [](AdmobAdValue value) {
    Log::Info("Native ad overlay paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad.OnAdImpressionRecorded += [] {
    // The show is counted when the SDK records an impression, not when Show is called.
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ad_native_show();
    Log::Info("Native ad overlay recorded an impression.");
  };
  ad.OnAdClicked += [] { Log::Info("Native ad overlay was clicked."); };
  ad.OnAdFullScreenContentOpened += [] { Log::Info("Native ad overlay full screen content opened."); };
  ad.OnAdFullScreenContentClosed += [] { Log::Info("Native ad overlay full screen content closed."); };
}

void AdsNativeOverlay::RenderNativeAdOverlay() {
  if (!_nativeOverlayAd) {
    Log::Error("Can't renter template because native Overlay ad null");
    return;
  }
  Log::Info("Rendering Native Overlay ad.");
  AdmobNativeTemplateStyle style;
  style.templateId = AdmobNativeTemplateStyle::kSmall;
  style.mainBackgroundColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
  const Color black{0.0f, 0.0f, 0.0f, 1.0f};
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  style.primaryText = {white, black, 10.0f, AdmobNativeTemplateFontStyle::Normal};
  style.secondaryText = {white, black, 8.0f, AdmobNativeTemplateFontStyle::Normal};
  style.tertiaryText = {white, black, 8.0f, AdmobNativeTemplateFontStyle::Normal};
  style.callToActionText = {Color{0.0f, 0.0f, 1.0f, 1.0f}, Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}, 8.0f,
                            AdmobNativeTemplateFontStyle::Bold};

  // The panel's size in the user interface's units, whatever scale its parents give it.
  float w = 0.0f, h = 0.0f;
  Affine2 toCanvas;
  UiRect rect;
  if (SceneObject* panel = adNativePanel.Get(); panel && RectLayout::Resolve(*panel, toCanvas, rect)) {
    // The panel's width and height are carried to canvas space as vectors and measured by length,
    // so a rotated parent does not distort them. A 300-wide rectangle under a scale of 2 gives
    // 600. If the panel cannot be resolved, both stay 0 and rendering still goes ahead.
    const Vec2 across = toCanvas.ApplyVector({rect.width, 0.0f});
    const Vec2 down = toCanvas.ApplyVector({0.0f, rect.height});
    w = std::sqrt(across.x * across.x + across.y * across.y);
    h = std::sqrt(down.x * down.x + down.y * down.y);
  } else {
    Log::Error("AdsController: adNativePanel is not set under a canvas; the native overlay has no size");
  }
  const Vec2 screen = AdScreenMetrics::SizeInPixels();
  const float dpi = AdScreenMetrics::Dpi();
  const AdmobAdSize size{static_cast<int>(w), static_cast<int>(h)};
  const int x = static_cast<int>((screen.x - w) / dpi * 160.0f * 0.5f);
  // Pixels become dp through dpi / 160, then the card's top goes 140 dp above the bottom edge:
  // 1920 px at 320 dpi is 960 dp, so y is 820. NativeAdPanel::kCardTopAboveBottom holds the same
  // 140, and the two must change together.
  const int y = static_cast<int>(screen.y / dpi * 160.0f) - 140;
  _nativeOverlayAd->RenderTemplate(style, size, x, y);
}

void AdsNativeOverlay::ShowNativeAdOverlay() { ads_.StartRoutine(IEShowNativeAdsOVerlay()); }

Routine AdsNativeOverlay::IEShowNativeAdsOVerlay() {
  if (_nativeOverlayAd) {
    // Never rendered twice without a hide in between.
    if (!isShowNativeOverlay) {
      Log::Info("Showing Native Overlay ad.");
      RenderNativeAdOverlay();
      isShowNativeOverlay = true;
      _nativeOverlayAd->Show();
    }
    co_return;
  }
  // There is no ad, so nothing can be on screen, whatever the mark said before.
  isShowNativeOverlay = false;
  ads_.StartRoutine(IELoadNativeOVerlay(kNativeReloadDelaySeconds));
  Log::Error("Can't show because native Overlay ad null so reload");
}

Routine AdsNativeOverlay::IELoadNativeOVerlay(float time) {
  co_await WaitForSeconds(time);
  // Whatever ad is held when the wait ends is destroyed by this call.
  LoadNativeAdOverlay();
}

// Without a loaded ad this neither hides nor reloads. The mark is lowered so that the replacement
// can be rendered.
void AdsNativeOverlay::HideAndReloadNativeAdOverlay() {
  if (!_nativeOverlayAd) return;
  Log::Info("Hide and reload native ads overlay");
  isShowNativeOverlay = false;
  _nativeOverlayAd->Hide();
  DestroyAndReloadNativeAdOverlay();
}

// Leaves the shown mark as it is; when called directly, the mark drops only when
// LoadNativeAdOverlay runs after the delay.
void AdsNativeOverlay::DestroyAndReloadNativeAdOverlay() {
  if (!_nativeOverlayAd) return;
  Log::Info("Destroying and reload native overlay ad.");
  _nativeOverlayAd->Destroy();
  _nativeOverlayAd = nullptr;
  ads_.StartRoutine(IELoadNativeOVerlay(kNativeReloadDelaySeconds));
}

}  // namespace ink
