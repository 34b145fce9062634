#pragma once

#include <string>

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/ApplovinAdInfo.h"
#include "platform/adsdk/ApplovinErrorInfo.h"

namespace ink {

// The events of "Applovin" interstitials (and, with the reward, of rewarded ads). Each carries the ad unit id.
struct ApplovinFullScreenAdEvents {
  AdEvent<std::string, ApplovinAdInfo> OnAdLoadedEvent;
  AdEvent<std::string, ApplovinErrorInfo> OnAdLoadFailedEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdDisplayedEvent;
  AdEvent<std::string, ApplovinErrorInfo, ApplovinAdInfo> OnAdDisplayFailedEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdClickedEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdRevenuePaidEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdHiddenEvent;

  void Clear() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdDisplayedEvent.Clear();
    OnAdDisplayFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
    OnAdHiddenEvent.Clear();
  }
};

}  // namespace ink
