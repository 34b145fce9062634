#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/ApplovinAdViewEvents.h"
#include "platform/adsdk/ApplovinFullScreenAdEvents.h"
#include "platform/adsdk/ApplovinRewardedAdEvents.h"
#include "platform/adsdk/ApplovinSdkConfiguration.h"

namespace ink {

// Every event of the "Applovin" SDK, raised on the main thread. Handlers stay until the SDKs shut down
// (AdSdk::Shutdown) or are removed by their id.
class ApplovinCallbacks {
 public:
  static AdEvent<ApplovinSdkConfiguration>& OnSdkInitializedEvent();
  static ApplovinFullScreenAdEvents& Interstitial();
  static ApplovinRewardedAdEvents& Rewarded();
  static ApplovinAdViewEvents& Banner();
  static ApplovinAdViewEvents& MRec();

  static void ClearAll();
};

}  // namespace ink
