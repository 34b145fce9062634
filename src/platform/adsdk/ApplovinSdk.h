#pragma once

#include <string>

#include "platform/adsdk/ApplovinAdViewPosition.h"
#include "platform/engine/Color.h"

namespace ink {

// The "Applovin" SDK: ads are named by their unit ids and live inside the SDK; everything it has to say comes as
// the events of ApplovinCallbacks, on the main thread.
class ApplovinSdk {
 public:
  static void SetSdkKey(const std::string& sdkKey);
  // The SDK-initialised event follows when the key is well formed and the network is there; otherwise nothing
  // does, and the game may initialise again.
  static void InitializeSdk();
  static bool IsInitialized();

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                               const std::string& customData = {});

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                             const std::string& customData = {});

  // Banners are created hidden and load at once; "adaptive_banner" = "false" keeps them 320 x 50 dp instead of
  // the screen's width. The background colour fills the screen's width behind the banner.
  static void CreateBanner(const std::string& adUnitId, ApplovinAdViewPosition position);
  static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
  static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
  static void StartBannerAutoRefresh(const std::string& adUnitId);
  static void StopBannerAutoRefresh(const std::string& adUnitId);
  static void LoadBanner(const std::string& adUnitId);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void DestroyBanner(const std::string& adUnitId);

  // MRECs are 300 x 250 dp, created hidden, and load at once.
  static void CreateMRec(const std::string& adUnitId, ApplovinAdViewPosition position);
  static void StartMRecAutoRefresh(const std::string& adUnitId);
  static void StopMRecAutoRefresh(const std::string& adUnitId);
  static void LoadMRec(const std::string& adUnitId);
  static void ShowMRec(const std::string& adUnitId);
  static void HideMRec(const std::string& adUnitId);
  static void DestroyMRec(const std::string& adUnitId);
};

}  // namespace ink
